/*
 * Keeps the installed presentation timing, falling back to a built-in null timing when none is
 * set.
 */
#include "foundation/PresentationTiming.h"

namespace {
cNullPresentationTiming nullTiming;
cPresentationTiming* installedTiming = &nullTiming;
} // namespace

cPresentationTiming& PresentationTiming() {
    return *installedTiming;
}

void SetPresentationTiming(cPresentationTiming* timing) {
    installedTiming = timing ? timing : &nullTiming;
}

/*
 * Keeps the installed display-facts source, falling back to a built-in null source when none is
 * set.
 */
#include "foundation/DisplayFactsSource.h"

namespace {
cNullDisplayFactsSource nullSource;
cDisplayFactsSource* installedSource = &nullSource;
} // namespace

cDisplayFactsSource& DisplayFactsSource() {
    return *installedSource;
}

void SetDisplayFactsSource(cDisplayFactsSource* source) {
    installedSource = source ? source : &nullSource;
}

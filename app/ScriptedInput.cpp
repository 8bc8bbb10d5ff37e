#include "app/ScriptedInput.h"

#include "foundation/ErrorLog.h"
#include "platform/KeyScript.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Says in the report in which frame the script is played out, so that
// whoever waits on an unattended run knows how far it got, however fast the
// machine runs it.
class cReportingKeyScript : public cKeyScript {
public:
    void BeginFrame() override {
        cKeyScript::BeginFrame();
        if (reported_ || !PlayedOut()) return;
        reported_ = true;
        ReportPrintf("Key script played out after %lld frames", static_cast<long long>(FrameCount()));
    }

private:
    bool reported_ = false;
};

cReportingKeyScript script;

} // namespace

cInputSource* LoadScriptedInput(bool* ok) {
    *ok = true;
    const char* path = std::getenv("BRINDLE4_KEY_SCRIPT");
    if (!path || !*path) return nullptr;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    std::string error;
    if (!in) error = "can't be opened";
    if (!error.empty() || !script.Parse(text.str(), &error)) {
        ReportPrintf("Key script %s: %s", path, error.c_str());
        *ok = false;
        return nullptr;
    }
    ReportPrintf("Key script %s: %lld frames", path, static_cast<long long>(script.FrameCount()));
    return &script;
}

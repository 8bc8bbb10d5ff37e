/*
 * Matches file names against semicolon-separated wildcard patterns and hands file dialogs to the
 * installed presenter, the scripted one unless another is set. The scripted presenter answers with
 * queued paths in the order they were pushed, from a queue its mutex guards; an empty queue or an
 * empty path means cancel. RunFileDialog clears the output before asking and again on failure.
 */
#include "platform/FileDialog.h"

#include <cctype>
#include <deque>
#include <mutex>

namespace {

cScriptedFileDialogPresenter gScriptedFilePresenter;
cFileDialogPresenter* gFilePresenter = &gScriptedFilePresenter;
std::mutex gDialogMutex;
std::deque<std::string> gFileScript;

// Case-insensitive per byte: '?' matches any one character, '*' any run including none, tried by
// recursing on each remaining suffix. "*.b?p" against "MAP.BMP": '*' tries "MAP.BMP", "AP.BMP",
// ... until ".BMP" matches.
bool WildcardMatch(const char* p, const char* s) {
    for (; *p; ++p, ++s) {
        if (*p == '*') {
            for (const char* t = s;; ++t) {
                if (WildcardMatch(p + 1, t)) return true;
                if (!*t) return false;
            }
        }
        if (!*s) return false;
        if (*p != '?' &&
            std::tolower(static_cast<unsigned char>(*p)) != std::tolower(static_cast<unsigned char>(*s)))
            return false;
    }
    return *s == 0;
}

} // namespace

bool FileDialogPatternMatches(const std::string& patterns, const std::string& name) {
    std::size_t start = 0;
    // The `<=` checks the piece after the last ';'; empty pieces from ";;" or a trailing ';' are
    // skipped. "*.txt;*.log" tries "*.txt", then "*.log", then start passes the end.
    while (start <= patterns.size()) {
        std::size_t end = patterns.find(';', start);
        if (end == std::string::npos) end = patterns.size();
        const std::string one = patterns.substr(start, end - start);
        if (!one.empty() && WildcardMatch(one.c_str(), name.c_str())) return true;
        start = end + 1;
    }
    return false;
}

cFileDialogPresenter& FileDialogPresenter() {
    return *gFilePresenter;
}

void SetFileDialogPresenter(cFileDialogPresenter* presenter) {
    // Null puts the scripted presenter back.
    gFilePresenter = presenter ? presenter : &gScriptedFilePresenter;
}

void PushScriptedFileDialog(std::string path) {
    std::lock_guard<std::mutex> lock(gDialogMutex);
    gFileScript.push_back(std::move(path));
}

void ClearScriptedFileDialogs() {
    std::lock_guard<std::mutex> lock(gDialogMutex);
    gFileScript.clear();
}

// The request is not looked at; with the queue empty `chosen` stays as the caller passed it.
bool cScriptedFileDialogPresenter::Choose(const FileDialogRequest&, std::string& chosen,
                                          std::string& answered) {
    bool scripted = false;
    {
        std::lock_guard<std::mutex> lock(gDialogMutex);
        if (!gFileScript.empty()) {
            scripted = true;
            chosen = std::move(gFileScript.front());
            gFileScript.pop_front();
        }
    }
    answered = std::string("file dialog ") + (scripted ? "scripted: " : "default: ") +
               (chosen.empty() ? "cancel" : "\"" + chosen + "\"");
    return !chosen.empty();
}

bool RunFileDialog(const FileDialogRequest& request, std::string& chosen, std::string* answered) {
    chosen.clear();
    std::string line;
    const bool ok = FileDialogPresenter().Choose(request, chosen, line);
    // A presenter may leave a path in `chosen` while failing; the caller never sees it.
    if (!ok) chosen.clear();
    if (answered) *answered = line;
    return ok;
}

// Answers the program's message boxes in a test and keeps what they said: a
// presenter stands in for the user, as on a machine with a display.
#pragma once

#include "fixtures/ScopedEnv.h"
#include "platform/MessageBox.h"

#include <string>
#include <vector>

class BoxCapture : public cMessageBoxPresenter {
public:
    struct Box {
        std::string text, caption;
        UINT type;
    };

    explicit BoxCapture(int answer = IDOK) : answer_(answer) {
        ClearScriptedMessageBoxAnswers();
        SetMessageBoxPresenter(this);
    }
    ~BoxCapture() override { SetMessageBoxPresenter(nullptr); }
    void Answer(int answer) { answer_ = answer; }
    bool Show(HWND, const std::string& text, const std::string& caption, UINT type, int& answer) override {
        boxes.push_back({text, caption, type});
        answer = answer_;
        return true;
    }

    std::vector<Box> boxes;

private:
    // A display, as far as the boxes can tell.
    const cScopedEnv video_{"SDL_VIDEODRIVER", nullptr};
    const cScopedEnv display_{"DISPLAY", ":99"};
    int answer_;
};

#pragma once

#include "framework/Services.h"

// The system clipboard as plain UTF-8 text.
class TQtClipboard : public TClipboardService {
public:
    std::string GetText() override;
    void SetText(const std::string& text) override;
    void Clear() override;
};

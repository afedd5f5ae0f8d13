#include "SettingsWin.h"

#include "AnchorLayout.h"
#include "Asker.h"
#include "FileType.h"
#include "QtText.h"
#include "framework/MemoryBudget.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <exception>

namespace {

// The system colours of the first four choices; the fifth is a custom one.
const quint32 ChoiceColors[] = {SystemColor::DesktopBackground, SystemColor::AppWorkspace,
                                SystemColor::ScrollBar, SystemColor::WindowBackground};
constexpr int CustomChoice = 4;

int ChoiceOfColor(quint32 value) {
    for (int choice = 0; choice < CustomChoice; ++choice)
        if (ChoiceColors[choice] == value) return choice;
    return CustomChoice;
}

// The wait cursor for as long as it lives.
class TWaitCursor {
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// Only OK takes the Return key.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

TSettingsWin::TSettingsWin(TAsker& asker, QWidget* parent)
    : QDialog(parent), FAsker(asker), FKit(FEdits, asker) {
    setWindowTitle(QStringLiteral("Settings"));
    CreateControls();
    LayOut();
}

TSettingsWin::~TSettingsWin() = default;

const QStringList& TSettingsWin::ColorChoices() {
    static const QStringList choices{QStringLiteral("Desktop background"),
                                     QStringLiteral("Application workspace"),
                                     QStringLiteral("Scrollbar background"),
                                     QStringLiteral("Window background"), QStringLiteral("Custom...")};
    return choices;
}

void TSettingsWin::CreateControls() {
    rgWorkSpaceColor =
        FKit.RadioGroup(this, "rgWorkSpaceColor", QStringLiteral("Workspace background"), ColorChoices(),
                        TSetting<int>{[this] { return FChoice; },
                                      [this](const int& choice) {
                                          ChooseColor(choice);
                                          FKit.ShowAll();
                                      }});
    // Five choices fill the group's height.
    rgWorkSpaceColor->layout()->setSpacing(0);
    rgWorkSpaceColor->layout()->setContentsMargins(8, 2, 4, 2);

    panClrPreview = new QFrame(this);
    panClrPreview->setObjectName(QStringLiteral("panClrPreview"));
    panClrPreview->setFrameStyle(QFrame::Box | QFrame::Plain);
    panClrPreview->setAutoFillBackground(true);
    FKit.Follow([this] { ShowPreview(); });

    cbVerifDel = FKit.CheckBox(this, "cbVerifDel", QStringLiteral("Ask verification on delete"),
                               TSetting<bool>{[this] { return FCopy.VerifyDelete; },
                                              [this](const bool& verify) { FCopy.VerifyDelete = verify; }});
    txtMaxMemory =
        FKit.Edit(this, "txtMaxMemory",
                  TSetting<std::string>{[this] { return FCopy.MaxMemory; },
                                        [this](const std::string& text) { FCopy.MaxMemory = text; }});
    txtMaxMemory->setPlaceholderText(ToQ(MemorySizeText(DefaultMemoryLimit())));
    txtMaxMemory->setToolTip(QStringLiteral(
        "What the items of a run may hold together, such as 512M or 8G; empty for a quarter of "
        "the machine's memory"));
    lblMaxMemory = new QLabel(QStringLiteral("Memory for a run:"), this);
    lblMaxMemory->setObjectName(QStringLiteral("lblMaxMemory"));
    lblMaxMemory->setBuddy(txtMaxMemory);
    CreateButtons();
}

void TSettingsWin::CreateButtons() {
    btnRegister = MakeButton(this, "btnRegister", QStringLiteral("Register Strandwise file type"));
    connect(btnRegister, &QPushButton::clicked, this, [this] { RegisterClick(); });
    btnOk = MakeButton(this, "btnOk", QStringLiteral("OK"));
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, [this] { OkClick(); });
    btnCancel = MakeButton(this, "btnCancel", QStringLiteral("Cancel"));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The dialog keeps its designed size unless the choices' captions need a wider group, in this
// font; then it grows by as much, the preview and the buttons keeping to the right edge.
void TSettingsWin::LayOut() {
    const int designWidth = 249, designHeight = 237;
    const int growth = std::max(0, rgWorkSpaceColor->sizeHint().width() - 145);
    const int width = designWidth + growth;
    const auto place = [&](QWidget* control, TRect designed, TAnchors anchors) {
        const TRect r = AnchoredRect(designed, anchors, designWidth, designHeight, width, designHeight);
        control->setGeometry(r.Left, r.Top, r.Width, r.Height);
    };
    place(rgWorkSpaceColor, TRect{8, 8, 145, 105}, akLeft | akTop | akRight);
    place(panClrPreview, TRect{168, 16, 65, 95}, akTop | akRight);
    place(cbVerifDel, TRect{8, 120, 225, 17}, akLeft | akTop | akRight);
    place(lblMaxMemory, TRect{8, 146, 105, 17}, akLeft | akTop);
    place(txtMaxMemory, TRect{120, 144, 121, 21}, akLeft | akTop | akRight);
    place(btnRegister, TRect{8, 172, 233, 25}, akLeft | akTop | akRight);
    place(btnOk, TRect{104, 204, 65, 25}, akRight | akBottom);
    place(btnCancel, TRect{176, 204, 65, 25}, akRight | akBottom);
    setFixedSize(width, designHeight);
}

bool TSettingsWin::Execute(TSettings& settings) {
    Fill();
    if (exec() != QDialog::Accepted) return false;
    settings = FCopy;
    return true;
}

void TSettingsWin::Fill() {
    FCopy.Load();
    FChoice = ChoiceOfColor(FCopy.WorkSpaceColor);
    FKit.ShowAll();
}

// A custom colour comes from the colour dialog; cancelling it keeps the colour shown before, and
// the custom choice stays.
void TSettingsWin::ChooseColor(int choice) {
    FChoice = choice;
    if (choice < CustomChoice) {
        FCopy.WorkSpaceColor = ChoiceColors[choice];
        return;
    }
    const QColor picked = FAsker.ChooseColor(ColorOfValue(FCopy.WorkSpaceColor));
    if (picked.isValid()) FCopy.WorkSpaceColor = ValueOfColor(picked);
}

void TSettingsWin::ShowPreview() {
    QPalette palette = panClrPreview->palette();
    palette.setColor(QPalette::Window, ColorOfValue(FCopy.WorkSpaceColor));
    panClrPreview->setPalette(palette);
}

void TSettingsWin::OkClick() {
    if (!CheckMaxMemory()) return;
    try {
        FCopy.Save();
    } catch (const std::exception& e) {
        FAsker.Error(ToQ(e.what()));
        return;
    }
    accept();
}

// A size that is no size is refused before anything is stored, and the edit keeps the focus.
bool TSettingsWin::CheckMaxMemory() {
    uint64_t bytes = 0;
    FCopy.MaxMemory = FromQ(txtMaxMemory->text().trimmed());
    if (FCopy.MaxMemory.empty() || ParseMemorySize(FCopy.MaxMemory, bytes)) return true;
    FAsker.Error(
        QStringLiteral("The memory for a run, \"%1\", is no size: write a number of bytes, with K, M "
                       "or G for binary units (512M, 8G), or leave it empty for a quarter of the "
                       "machine's memory.")
            .arg(txtMaxMemory->text()));
    txtMaxMemory->setFocus();
    return false;
}

void TSettingsWin::RegisterClick() {
    try {
        const TWaitCursor wait;
        RegisterFileType(TFileTypePlaces::OfThisUser(QCoreApplication::applicationFilePath()));
    } catch (const std::exception& e) {
        FAsker.Error(ToQ(e.what()));
        return;
    }
    FAsker.Information(QStringLiteral("Strandwise Structure file type (.stw) registered."));
}

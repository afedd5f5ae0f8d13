#pragma once

#include "PanelKit.h"
#include "Settings.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TAsker;

// The settings dialog: the workspace colour with its preview, whether deleting asks first, the
// memory a run may hold, and the registration of the structure file type. Its controls edit a copy of the
// settings, filled from the store each time it is shown; OK writes the copy to the store.
class TSettingsWin : public QDialog {
    Q_OBJECT
public:
    TSettingsWin(TAsker& asker, QWidget* parent);
    ~TSettingsWin() override;

    // Shows the dialog modally. True when it closed with OK, the settings written then handed back.
    bool Execute(TSettings& settings);
    // The choices of workspace colour, in the order of the radio group; the last is any plain colour.
    static const QStringList& ColorChoices();

    QGroupBox* rgWorkSpaceColor;
    QFrame* panClrPreview;
    QCheckBox* cbVerifDel;
    QLabel* lblMaxMemory;
    QLineEdit* txtMaxMemory;
    QPushButton* btnRegister;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void CreateControls();
    void CreateButtons();
    void LayOut();
    void Fill();
    void ChooseColor(int choice);
    void ShowPreview();
    void OkClick();
    bool CheckMaxMemory();
    void RegisterClick();

    TAsker& FAsker;
    TDirectEdits FEdits;
    TPanelKit FKit;
    TSettings FCopy;
    int FChoice = 0;
};

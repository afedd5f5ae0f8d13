#pragma once

// What the window tests share: an asker that answers from a script and records what was asked,
// mouse events with explicit buttons, and a window over the standard and test kinds.
#include "Asker.h"
#include "ItemEditor.h"
#include "ItemFrame.h"
#include "LinkPointWidget.h"
#include "MainWin.h"
#include "Settings.h"
#include "TestItems.h"
#include "Workspace.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSettings>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

class TTestAsker : public TAsker {
public:
    TAnswer AskYesNoCancel(const QString& text) override {
        Questions.push_back(text.toStdString());
        return Next(YesNoCancel, TAnswer::Cancel);
    }
    bool Confirm(const QString& text) override {
        Questions.push_back(text.toStdString());
        return Next(Confirms, false);
    }
    void Error(const QString& text) override { Errors.push_back(text.toStdString()); }
    void Warning(const QString& text) override { Warnings.push_back(text.toStdString()); }
    void Information(const QString& text) override { Informations.push_back(text.toStdString()); }
    void Explain(TIcon icon, const QString& text, const QString& detail) override {
        Explained.push_back({icon, text.toStdString(), detail.toStdString()});
    }
    QString OpenFileName(const TFileDialogOptions& options, const QString& current) override {
        Dialog(options, current);
        return Next(OpenNames, QString());
    }
    QString SaveFileName(const TFileDialogOptions& options, const QString& current) override {
        Dialog(options, current);
        return Next(SaveNames, QString());
    }
    QColor ChooseColor(const QColor& current) override {
        ColorsShown.push_back(current);
        return Next(Colors, QColor());
    }

    std::deque<TAnswer> YesNoCancel;
    std::deque<bool> Confirms;
    std::deque<QString> OpenNames, SaveNames;
    // The colours the colour dialog answers with; an invalid one cancels.
    std::deque<QColor> Colors;
    // What was asked and shown, and the titles, filters and file names the dialogs had.
    std::vector<std::string> Questions, Errors, Warnings, Informations, Titles, Filters, Currents;
    struct TExplained {
        TIcon Icon;
        std::string Text, Detail;
    };
    std::vector<TExplained> Explained;
    // The colours the colour dialog was preset to.
    std::vector<QColor> ColorsShown;

private:
    void Dialog(const TFileDialogOptions& options, const QString& current) {
        Titles.push_back(options.Title.toStdString());
        Filters.push_back(options.Filter.toStdString());
        Currents.push_back(current.toStdString());
    }
    template <class T> static T Next(std::deque<T>& answers, T otherwise) {
        if (answers.empty()) return otherwise;
        T answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// A consumer that never finishes and says so in its title.
class TWaitingItem : public TBaseItem {
public:
    TWaitingItem() {
        SetTitle(" Waiting");
        AddPort(TLinkPointType::lptInput, "input", "input", 8, 60, 49, 17);
    }
    const char* ClassName() const override { return "TWaitingItem"; }
    void RunPass(bool& done) override {
        StatusText = "(waiting...)";
        done = false;
    }
};

// A kind that grows by one input at a time, as kinds with a variable number of inputs do.
class TGrowingItem : public TBaseItem {
public:
    TGrowingItem() { SetTitle(" Growing"); }
    const char* ClassName() const override { return "TGrowingItem"; }
    TLinkPoint* AddInput() {
        SetSize(Width(), Height() + 20);
        const int n = static_cast<int>(Ports().size());
        return AddPort(TLinkPointType::lptInput, "input" + std::to_string(n), "input", 8, Height() - 25, 49,
                       17);
    }
    void RemoveLastInput() { RemovePort(Ports().back().get()); }
};

// Calls a hook in each of its passes, for a look at the window in the middle of a run.
class THookItem : public TBaseItem {
public:
    const char* ClassName() const override { return "THookItem"; }
    void RunPass(bool& done) override {
        if (OnPass) OnPass();
        done = ++Passes >= PassesWanted;
    }
    std::function<void()> OnPass;
    int Passes = 0;
    int PassesWanted = 1;
};

// A kind whose creation fails, as a faulty kind's might.
class TBrokenItem : public TBaseItem {
public:
    const char* ClassName() const override { return "TBrokenItem"; }
    void ItemCreated() override { throw EError("The broken kind cannot be made"); }
};

inline const TItemRegistry& AppTestRegistry() {
    static const TItemRegistry registry = [] {
        TItemRegistry r;
        RegisterAllItemClasses(r);
        r.Register<TScriptItem>("script", "Script", "Test source", TItemCategory::Other, 10);
        r.Register<TProbeItem>("probe", "Probe", "Test item", TItemCategory::Other, 20);
        r.Register<TWaitingItem>("waiting", "Waiting", "Test consumer", TItemCategory::Other, 30);
        r.Register<THookItem>("hook", "Hook", "Test item with a hook", TItemCategory::Other, 60);
        r.Register<TBrokenItem>("broken", "Broken", "Test kind that fails", TItemCategory::Other, 50);
        r.Register<TGrowingItem>("growing", "Growing", "Test item with ports added later",
                                 TItemCategory::Other, 40);
        return r;
    }();
    return registry;
}

// A mouse event for a widget at a screen position, as the window system would deliver it.
inline void SendMouseAt(QWidget* widget, QEvent::Type type, QPoint global, Qt::MouseButton button,
                        Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPointF local(widget->mapFromGlobal(global));
    QMouseEvent event(type, local, local, QPointF(global), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

inline void SendMouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    SendMouseAt(widget, type, widget->mapToGlobal(pos), button, buttons, modifiers);
}

// A left-button drag that starts on a widget, by a distance on the screen, in two moves; the
// widget keeps the mouse however it moves meanwhile.
inline void Drag(QWidget* widget, QPoint from, QPoint by, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPoint start = widget->mapToGlobal(from);
    SendMouseAt(widget, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton, modifiers);
    SendMouseAt(widget, QEvent::MouseMove, start + by / 2, Qt::NoButton, Qt::LeftButton, modifiers);
    SendMouseAt(widget, QEvent::MouseMove, start + by, Qt::NoButton, Qt::LeftButton, modifiers);
    SendMouseAt(widget, QEvent::MouseButtonRelease, start + by, Qt::LeftButton, Qt::NoButton, modifiers);
}

inline void Click(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
    SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
}

// Empties the store of settings and recent files (the test home's), as before a first start.
inline void ClearSettingsStore() {
    const std::unique_ptr<QSettings> store = OpenSettingsStore();
    store->clear();
    store->sync();
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearSettingsStore();
        StartWindow();
    }
    // A window, started anew, reads what the store holds then.
    void StartWindow() {
        Win.reset();
        auto asker = std::make_unique<TTestAsker>();
        Asker = asker.get();
        Win = std::make_unique<TMainWin>(AppTestRegistry(), std::move(asker));
        Win->show();
        // No modifier key stays down from an earlier test's events.
        QTest::keyRelease(Win.get(), Qt::Key_Control);
        QApplication::processEvents();
    }
    void TearDown() override {
        Win.reset();
        ClearSettingsStore();
        EXPECT_TRUE(PaletteIsFree());
    }

    TStructure& Structure() { return Win->Structure(); }
    TWorkspace& Space() { return Win->Workspace(); }
    TBaseItem* Add(const char* kind, int left, int top) {
        return Structure().CreateItemByName(kind, TPoint{left, top});
    }
    TItemFrame* FrameOf(const TBaseItem* item) { return Space().FrameOf(item); }
    QWidget* Title(const TBaseItem* item) { return FrameOf(item)->childAt(20, 5); }
    TLinkPointWidget* PortOf(const TBaseItem* item, int index = 0) {
        return FrameOf(item)->PortWidget(*item->Ports()[index]);
    }
    QToolButton* ToolButton(const TBaseItem* item, const char* hint) {
        for (auto* button : FrameOf(item)->findChildren<QToolButton*>())
            if (button->toolTip() == QString::fromUtf8(hint)) return button;
        return nullptr;
    }
    // Drags one port onto another with the mouse; returns whether the pointer showed acceptance.
    bool DragPort(TLinkPointWidget* from, TLinkPointWidget* onto) {
        const QPoint start = from->rect().center();
        const QPoint end = from->mapFromGlobal(onto->mapToGlobal(onto->rect().center()));
        SendMouse(from, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        SendMouse(from, QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
        const bool accepted = from->cursor().shape() == Qt::DragLinkCursor;
        SendMouse(from, QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
        return accepted;
    }

    TTestAsker* Asker = nullptr;
    std::unique_ptr<TMainWin> Win;
};

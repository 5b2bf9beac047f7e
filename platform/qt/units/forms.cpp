#include "forms.h"

#include "form_window_p.h"
#include "qt_support_p.h"
#include "seam.h"
#include "window_system_p.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QWindow>
#include <algorithm>

namespace {

TSeam<TModalRunner> modalRunner;

} // namespace

TModalRunner SetModalRunner(TModalRunner runner) {
    return modalRunner.Replace(std::move(runner));
}

TForm::TForm(TComponent* owner) : TWinControl(owner, std::make_unique<TFormPrivate>(*this)) {}

TForm::~TForm() {
    DestroyComponents(); // the controls go while their window still exists
}

void TForm::BeforeDestruction() {
    if (OnDestroy)
        OnDestroy(this);
}

std::string TForm::Caption() const {
    return FromQString(WindowOf(*this).windowTitle());
}
void TForm::Caption(const std::string& text) {
    WindowOf(*this).setWindowTitle(ToQString(text));
}
int TForm::ClientWidth() const {
    return WindowOf(*this).width();
}
int TForm::ClientHeight() const {
    return WindowOf(*this).height();
}

void TForm::BeginLoad(const TFormRow& row) {
    Name(row.Name);
    TFormWindow& w = WindowOf(*this);
    if (row.BorderStyle == bsDialog) {
        // A fixed dialog frame with a title and no title-bar buttons.
        w.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        w.setFixedSize(row.ClientWidth, row.ClientHeight);
    } else {
        w.setWindowFlags(Qt::Window);
    }
    // After the window's kind: setting a title makes the toolkit (6.8 on) create the window's
    // accessible interface, whose role (dialog or window) it then keeps.
    Caption(row.Caption);
    if (row.ClientWidth > 0) {
        w.resize(row.ClientWidth, row.ClientHeight);
    } else {
        w.OuterSize = QSize(row.Width, row.Height);
        w.resize(row.Width, row.Height);
    }
    w.move(row.Left, row.Top);
    TControl::SetBounds(row.Left, row.Top, row.Width ? row.Width : row.ClientWidth,
                        row.Height ? row.Height : row.ClientHeight);
}

// What depends on the control's class: the caption of labels and buttons, a button's modal
// result, a picker's settings.
void TForm::AddControl(TControl& control, const TControlSetup& setup, TNotifyEvent onClick) {
    control.Name(setup.Name);
    if (auto* label = dynamic_cast<TLabel*>(&control))
        label->Caption(setup.Caption);
    if (auto* button = dynamic_cast<TButton*>(&control)) {
        button->Caption(setup.Caption);
        button->ModalResult = setup.ModalResult;
    }
    if (auto* picker = dynamic_cast<TDateTimePicker*>(&control))
        picker->Settings(setup.Picker);
    control.SetBounds(setup.Left, setup.Top, setup.Width, setup.Height);
    control.Parent(this);
    control.OnClick = std::move(onClick);
    TFormPrivate& loading = TFormPrivate::Of(*this);
    loading.loaded.push_back(&control);
    if (setup.TabOrder >= 0)
        loading.tabbed.emplace_back(setup.TabOrder, &control);
}

void TForm::EndLoad(const std::vector<TLabelFor>& focusControls,
                    const std::vector<TColumnHeading>& headings) {
    TFormPrivate& loading = TFormPrivate::Of(*this);
    std::sort(loading.tabbed.begin(), loading.tabbed.end());
    for (std::size_t i = 1; i < loading.tabbed.size(); ++i)
        QWidget::setTabOrder(WidgetOf(*loading.tabbed[i - 1].second),
                             WidgetOf(*loading.tabbed[i].second));
    const auto named = [&loading](const char* name) -> TControl* {
        for (TControl* control : loading.loaded)
            if (control->Name() == name)
                return control;
        return nullptr;
    };
    for (const TLabelFor& link : focusControls)
        if (auto* label = dynamic_cast<TLabel*>(named(link.Label)))
            label->FocusControl(named(link.Control));
    for (const TColumnHeading& heading : headings)
        if (auto* label = dynamic_cast<TLabel*>(named(heading.Label)))
            for (const char* name : heading.Controls)
                if (TControl* control = named(name))
                    control->AccessibleDescription(label->Caption());
    loading.loaded.clear();
    loading.tabbed.clear();
}

void TForm::Show() {
    if (OnShow)
        OnShow(this);
    WindowOf(*this).show();
}

int TForm::ShowModal() {
    FModalResult = mrNone;
    // Each opening starts on the first control of the tab order, as the first did, whatever
    // had the focus when the form last closed.
    if (QWidget* focused = WindowOf(*this).focusWidget())
        focused->clearFocus();
    if (OnShow)
        OnShow(this);
    if (modalRunner) {
        modalRunner(*this);
    } else {
        TFormWindow& window = WindowOf(*this);
        QEventLoop loop;
        window.ModalLoop = &loop;
        window.setWindowModality(Qt::ApplicationModal);
        // The window manager keeps it with the main window: minimised and restored together.
        if (TForm* main = Application->MainForm(); main && main != this) {
            window.winId();
            window.windowHandle()->setTransientParent(WindowOf(*main).windowHandle());
        }
        window.show();
        window.raise();
        window.activateWindow();
        if (FModalResult == mrNone)
            loop.exec();
        window.ModalLoop = nullptr;
        window.hide();
        // On Wayland the toolkit (6.11) may keep the hidden window as its focus window, and its
        // owner then counts as active whatever the compositor says: let it go.
        if (OnWayland())
            window.Release();
    }
    return FModalResult == mrNone ? mrCancel : FModalResult;
}

void TForm::ModalResult(int value) {
    FModalResult = value;
    QEventLoop* loop = WindowOf(*this).ModalLoop;
    if (value != mrNone && loop)
        loop->quit();
}

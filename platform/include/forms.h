// Forms, their descriptions, and the application that runs them.
#pragma once

#include "comctrls.h"
#include "controls.h"
#include "stdctrls.h"

#include <functional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

enum TFormBorderStyle { bsSizeable, bsDialog };

// A form's own row in its description. Width and Height are the outer size, frame included;
// a form may give its client area instead.
struct TFormRow {
    const char* Name;
    const char* Caption;
    int Left, Top;
    int Width = 0, Height = 0;
    int ClientWidth = 0, ClientHeight = 0;
    TFormBorderStyle BorderStyle = bsSizeable;
};

// One control of a form's description. The field it fills gives its class.
template <class F> struct TControlRow {
    using Field = std::variant<TLabel * F::*, TButton * F::*, TEdit * F::*, TDateTimePicker * F::*>;
    const char* Name;
    Field Control;
    int Left, Top, Width, Height;
    const char* Caption = "";
    int TabOrder = -1;
    void (F::*OnClick)(TObject*) = nullptr;
    int ModalResult = mrNone;
    TPickerSettings Picker = {};
};

// A label and the control it names (the label's FocusControl), by their names.
struct TLabelFor {
    const char* Label;
    const char* Control;
};

// A label heading a column of controls: for a screen reader, its caption describes each of
// them ("afficher" in the column "Point").
struct TColumnHeading {
    const char* Label;
    std::vector<const char*> Controls;
};

template <class F> struct TFormDescription {
    TFormRow Form;
    std::vector<TControlRow<F>> Controls;
    void (F::*OnCreate)(TObject*) = nullptr;
    void (F::*OnDestroy)(TObject*) = nullptr;
    void (F::*OnShow)(TObject*) = nullptr;
    std::vector<TLabelFor> FocusControls = {};
    std::vector<TColumnHeading> Headings = {};
};

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;
    void BeforeDestruction() override;

    std::string Caption() const;
    void Caption(const std::string& text);
    int ClientWidth() const;
    int ClientHeight() const;

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;

    void Show();
    // Shows the form modally and returns its modal result once it is set.
    int ShowModal();
    int ModalResult() const { return FModalResult; }
    // A non-zero result closes a modal form.
    void ModalResult(int value);

    // Applies a description: places and styles the form, creates its controls into the
    // form's fields and binds the handlers.
    template <class F> void Load(const TFormDescription<F>& description);

private:
    int FModalResult = mrNone;
    // What a row of a description says of its control, beyond the form's field and handler.
    struct TControlSetup {
        const char* Name;
        int Left, Top, Width, Height;
        const char* Caption;
        int TabOrder;
        int ModalResult;
        const TPickerSettings& Picker;
    };
    // Loading a description: the form's own row, then each control as Load makes it for its
    // field, then what links the controls (the tab order, the labels).
    void BeginLoad(const TFormRow& row);
    void AddControl(TControl& control, const TControlSetup& setup, TNotifyEvent onClick);
    void EndLoad(const std::vector<TLabelFor>& focusControls,
                 const std::vector<TColumnHeading>& headings);
    template <class F> TNotifyEvent Bind(void (F::*handler)(TObject*));
};

// Replaces the modal loop of ShowModal (tests act on the form and set its result instead); an
// empty function restores the real loop. Returns the runner it replaced.
using TModalRunner = std::function<void(TForm&)>;
TModalRunner SetModalRunner(TModalRunner runner);

// Creates a form of class T from T's description and runs its OnCreate.
template <class T> T* CreateForm(TComponent* owner) {
    T* form = new T(owner);
    form->Load(T::Description());
    if (form->OnCreate)
        form->OnCreate(form);
    return form;
}

class TApplication : public TComponent {
public:
    TApplication() : TComponent(nullptr) {}
    // Named after the program; message boxes are captioned with it.
    std::string Title;
    TForm* MainForm() const { return FMainForm; }

    void Initialize();
    template <class T> void CreateForm(T*& reference) {
        reference = ::CreateForm<T>(this);
        if (!FMainForm)
            FMainForm = reference;
    }
    // Runs the message loop until the main form closes, then frees the main form.
    void Run();

private:
    TForm* FMainForm = nullptr;
};

extern TApplication* Application;

template <class F> TNotifyEvent TForm::Bind(void (F::*handler)(TObject*)) {
    if (!handler)
        return nullptr;
    F* self = static_cast<F*>(this);
    return [self, handler](TObject* sender) { (self->*handler)(sender); };
}

template <class F> void TForm::Load(const TFormDescription<F>& description) {
    BeginLoad(description.Form);
    F& self = static_cast<F&>(*this);
    for (const TControlRow<F>& row : description.Controls) {
        std::visit(
            [&](auto field) {
                using Control =
                    std::remove_pointer_t<std::remove_reference_t<decltype(self.*field)>>;
                auto* control = new Control(this);
                AddControl(*control,
                           {row.Name, row.Left, row.Top, row.Width, row.Height, row.Caption,
                            row.TabOrder, row.ModalResult, row.Picker},
                           Bind(row.OnClick));
                self.*field = control;
            },
            row.Control);
    }
    EndLoad(description.FocusControls, description.Headings);
    OnCreate = Bind(description.OnCreate);
    OnDestroy = Bind(description.OnDestroy);
    OnShow = Bind(description.OnShow);
}

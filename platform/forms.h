// Forms, their descriptions, and the application that runs them.
#pragma once

#include "comctrls.h"
#include "controls.h"
#include "stdctrls.h"

#include <algorithm>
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

// How a date and time picker shows its value.
struct TPickerSettings {
    TDateTimeKind Kind = dtkDate;
    TDTDateFormat DateFormat = dfShort;
    TDTDateMode DateMode = dmComboBox;
    const char* Format = "";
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

class TFormWindow;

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
    friend class TFormWindow;
    TFormWindow* FWindow; // the form's widget: owned, like every control's, by TControl
    int FModalResult = mrNone;
    // Called by the window when the user or the window system closes it.
    void Closed();
    void ApplyRow(const TFormRow& row);
    void SetTabOrder(const std::vector<TControl*>& controls);
    void LinkLabels(const std::vector<TControl*>& controls,
                    const std::vector<TLabelFor>& focusControls,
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
    ApplyRow(description.Form);
    F& self = static_cast<F&>(*this);
    std::vector<std::pair<int, TControl*>> tabbed;
    std::vector<TControl*> created;
    for (const TControlRow<F>& row : description.Controls) {
        std::visit(
            [&](auto field) {
                using Control =
                    std::remove_pointer_t<std::remove_reference_t<decltype(self.*field)>>;
                auto* control = new Control(this);
                control->Name(row.Name);
                if constexpr (std::is_same_v<Control, TLabel> || std::is_same_v<Control, TButton>)
                    control->Caption(row.Caption);
                if constexpr (std::is_same_v<Control, TButton>)
                    control->ModalResult = row.ModalResult;
                if constexpr (std::is_same_v<Control, TDateTimePicker>) {
                    control->Kind = row.Picker.Kind;
                    control->DateFormat = row.Picker.DateFormat;
                    control->DateMode = row.Picker.DateMode;
                    control->Format = row.Picker.Format;
                    control->Configure();
                }
                control->SetBounds(row.Left, row.Top, row.Width, row.Height);
                control->Parent(this);
                control->OnClick = Bind(row.OnClick);
                self.*field = control;
                created.push_back(control);
                if (row.TabOrder >= 0)
                    tabbed.emplace_back(row.TabOrder, control);
            },
            row.Control);
    }
    std::sort(tabbed.begin(), tabbed.end());
    std::vector<TControl*> order;
    for (auto& [tab, control] : tabbed)
        order.push_back(control);
    SetTabOrder(order);
    LinkLabels(created, description.FocusControls, description.Headings);
    OnCreate = Bind(description.OnCreate);
    OnDestroy = Bind(description.OnDestroy);
    OnShow = Bind(description.OnShow);
}

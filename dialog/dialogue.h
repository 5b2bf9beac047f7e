// The dialog in which the alarm is set: a date, a time of day to the minute, and a label.
#pragma once

#include "forms.h"

class Tfm_dialogue : public TForm {
public:
    using TForm::TForm;
    static const TFormDescription<Tfm_dialogue>& Description();

    // The controls, in the order of the form's design.
    TDateTimePicker *dtp_date = nullptr, *dtp_heure = nullptr;
    TLabel *lbl_date = nullptr, *lbl_heure = nullptr;
    TEdit* ed_libelle = nullptr;
    TLabel* lbl_libelle = nullptr;
    TButton *bt_ok = nullptr, *bt_annuler = nullptr;

    // Proposes today and the current hour and minute; the label is kept from last time.
    void FormShow(TObject* Sender);
    // Puts the chosen time on the chosen date and closes with mrOk, unless that moment is past.
    void bt_okClick(TObject* Sender);
};

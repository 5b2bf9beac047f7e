/*
 * Lays out the alarm dialog and checks the moment the user picks. Showing the form sets both
 * pickers to the present minute. Ok then writes the chosen time into the date picker, so that
 * dtp_date holds the complete moment, and closes the form only when that moment is not past.
 */
#include "dialogue.h"

#include "dateutils.h"
#include "dialogs.h"

const TFormDescription<Tfm_dialogue>& Tfm_dialogue::Description() {
    using F = Tfm_dialogue;
    // Built on the first call and then shared: it holds pointers to members, not to one dialog's
    // controls.
    static const TFormDescription<F> description{
        .Form = {.Name = "fm_dialogue",
                 .Caption = "Programmation de l'alarme",
                 .Left = 454,
                 .Top = 430,
                 .ClientWidth = 351,
                 .ClientHeight = 121,
                 .BorderStyle = bsDialog},
        .Controls =
            {
                // clang-format off
// Name          Control          Left Top  W    H   Caption    Tab OnClick          ModalResult
{"lbl_date",    &F::lbl_date,      8,  16,  32, 13, "Date : "},
{"lbl_heure",   &F::lbl_heure,   248,  16,  38, 13, "Heure : "},
{"lbl_libelle", &F::lbl_libelle,   8,  40,  30, 13, "Libellé"},
{"dtp_date",    &F::dtp_date,     48,   8, 186, 21, "",         0, nullptr,         mrNone,
                                                    {dtkDate, dfLong, dmComboBox}},
{"dtp_heure",   &F::dtp_heure,   288,   8,  57, 21, "",         1, nullptr,         mrNone,
                                                    {dtkTime, dfShort, dmUpDown, "HH:mm"}},
{"ed_libelle",  &F::ed_libelle,    8,  56, 337, 21, "",         2},
{"bt_ok",       &F::bt_ok,        88,  88,  75, 25, "Ok",       3, &F::bt_okClick},
{"bt_annuler",  &F::bt_annuler,  200,  88,  75, 25, "annuler",  4, nullptr,         mrCancel},
                // clang-format on
            },
        .OnShow = &F::FormShow,
        .FocusControls = {{"lbl_date", "dtp_date"},
                          {"lbl_heure", "dtp_heure"},
                          {"lbl_libelle", "ed_libelle"}},
    };
    return description;
}

void Tfm_dialogue::FormShow(TObject*) {
    const TDateTime maintenant = Now();
    dtp_date->DateTime(DateOf(maintenant));
    // Seconds are dropped: opened at 10:10:45, the picker holds 10:10:00, which Ok refuses until a
    // later minute is chosen.
    dtp_heure->DateTime(EncodeTime(HourOf(maintenant), MinuteOf(maintenant), 0, 0));
}

void Tfm_dialogue::bt_okClick(TObject*) {
    dtp_date->Time(dtp_heure->Time());
    // Moments less than a millisecond apart compare as 0 and are accepted. A refusal leaves
    // ModalResult alone, so the dialog stays open.
    if (CompareDateTime(dtp_date->DateTime(), Now()) == -1)
        ShowMessage("Alarme incorrecte !");
    else
        ModalResult(mrOk);
}

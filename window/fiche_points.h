// The main window every program shows: five buttons that set, move and show a point and a
// polar point, and the clock of the program's stage in the lower right.
#pragma once

#include "dialogs.h"
#include "forms.h"
#include "point.h"
#include "sysutils.h"

#include <memory>
#include <string>

// Where the clock stands in every main window, in the form's own pixels.
struct TPlaceCadran {
    int Left, Top, Width, Height;
};
inline constexpr TPlaceCadran kPlaceCadran{100, 100, 151, 151};

template <class THorloge> class TFichePoints : public TForm {
public:
    using TForm::TForm;

    TButton* bt_positionner = nullptr;
    TButton* bt_deplacer = nullptr;
    TButton* bt_afficher = nullptr;
    TLabel* Label1 = nullptr;
    TButton* bt_posPolaire = nullptr;
    TButton* bt_affPolaire = nullptr;
    TLabel* Label2 = nullptr;

    std::unique_ptr<TPoint> P;
    std::unique_ptr<TPointPolaire> PP;
    THorloge* Cadran = nullptr;

    virtual void FormCreate(TObject*) {
        P = std::make_unique<TPoint>();
        PP = std::make_unique<TPointPolaire>();
        Cadran = new THorloge(this);
        Cadran->Parent(this);
        Cadran->Width(kPlaceCadran.Width);
        Cadran->Height(kPlaceCadran.Height);
        Cadran->Top(kPlaceCadran.Top);
        Cadran->Left(kPlaceCadran.Left);
        // Reached by Tab after the five buttons, and named for a screen reader.
        Cadran->TabStop(true);
        Cadran->AccessibleName("Horloge");
    }
    void FormDestroy(TObject*) {
        P.reset();
        PP.reset();
        FreeAndNil(Cadran);
    }

    void bt_positionnerClick(TObject*) { P->Positionner(10, 20); }
    void bt_deplacerClick(TObject*) { P->Deplacer(5, 50); }
    void bt_afficherClick(TObject*) { ShowMessage("P est en position " + Coordonnees(*P)); }
    void bt_posPolaireClick(TObject*) { PP->PositionnerPolaire(10, 2); }
    void bt_affPolaireClick(TObject*) { ShowMessage("PP est en position " + Coordonnees(*PP)); }

protected:
    // The controls and handlers of every main window, placed in the given form row. Each
    // window class keeps its own copy: two classes on one clock stage share nothing.
    static TFormDescription<TFichePoints> DescriptionFiche(TFormRow fiche) {
        using F = TFichePoints;
        return {
            .Form = fiche,
            .Controls =
                {
                    // clang-format off
// Name              Control             Left Top  W   H   Caption          Tab OnClick
{"Label1",         &F::Label1,          36,   9, 24, 13, "Point"},
{"Label2",         &F::Label2,         135,   9, 59, 13, "Point Polaire"},
{"bt_positionner", &F::bt_positionner,  36,  27, 75, 25, "positionner",    0, &F::bt_positionnerClick},
{"bt_deplacer",    &F::bt_deplacer,     36,  63, 75, 25, "déplacer",       1, &F::bt_deplacerClick},
{"bt_afficher",    &F::bt_afficher,     36,  99, 75, 25, "afficher",       2, &F::bt_afficherClick},
{"bt_posPolaire",  &F::bt_posPolaire,  135,  27, 75, 25, "positionner",    3, &F::bt_posPolaireClick},
{"bt_affPolaire",  &F::bt_affPolaire,  135,  63, 75, 25, "afficher",       4, &F::bt_affPolaireClick},
                    // clang-format on
                },
            .OnCreate = &F::FormCreate,
            .OnDestroy = &F::FormDestroy,
            .Headings = {{"Label1", {"bt_positionner", "bt_deplacer", "bt_afficher"}},
                         {"Label2", {"bt_posPolaire", "bt_affPolaire"}}},
        };
    }

    static std::string Coordonnees(const TPoint& point) {
        std::string texte = "(";
        texte += IntToStr(point.GetX());
        texte += ",";
        texte += IntToStr(point.GetY());
        return texte + ")";
    }
};

// The main window of the stages in colour: the clock blue on yellow.
template <class THorloge> class TFicheCouleurs : public TFichePoints<THorloge> {
public:
    using TFichePoints<THorloge>::TFichePoints;

    void FormCreate(TObject* Sender) override {
        TFichePoints<THorloge>::FormCreate(Sender);
        this->Cadran->CouleurFond(clYellow);
        this->Cadran->CouleurTrait(clBlue);
    }
};

// Prints, as bash assignments, what the windows' descriptions say of their captions and sizes,
// of where the clock stands and of the alarm dialog's Ok: the scripts that drive the programs as
// a person would read them here rather than keep copies of their own.
#include "dialogue.h"
#include "fiche_alarme.h"
#include "fiche_ameliore.h"
#include "fiche_bases.h"
#include "fiche_simple.h"

#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

// A word bash reads back as it was, whatever quotes it holds.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

template <class F> void mainWindow(const char* program) {
    const TFormRow& form = F::Description().Form;
    std::cout << "caption[" << program << "]=" << quoted(form.Caption) << '\n'
              << "form_width[" << program << "]=" << form.Width << '\n'
              << "form_height[" << program << "]=" << form.Height << '\n';
}

template <class F> const TControlRow<F>& control(const char* name) {
    for (const TControlRow<F>& row : F::Description().Controls)
        if (std::strcmp(row.Name, name) == 0)
            return row;
    throw std::logic_error(std::string("no control named ") + name);
}

} // namespace

int main() {
    // The programs' main windows, as each program's block creates it.
    mainWindow<Tfm_bases>("dialbare");
    mainWindow<Tfm_simple>("dialplain");
    mainWindow<Tfm_ameliore>("dialcolor");
    mainWindow<Tfm_alarme>("dialwake");
    std::cout << "clock_x=" << kPlaceCadran.Left + kPlaceCadran.Width / 2 << '\n'
              << "clock_y=" << kPlaceCadran.Top + kPlaceCadran.Height / 2 << '\n';

    const TFormRow& dialog = Tfm_dialogue::Description().Form;
    const TControlRow<Tfm_dialogue>& ok = control<Tfm_dialogue>("bt_ok");
    std::cout << "dialog_caption=" << quoted(dialog.Caption) << '\n'
              << "dialog_width=" << dialog.ClientWidth << '\n'
              << "dialog_height=" << dialog.ClientHeight << '\n'
              << "ok_x=" << ok.Left + ok.Width / 2 << '\n'
              << "ok_y=" << ok.Top + ok.Height / 2 << '\n';
}

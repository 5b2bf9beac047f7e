// A user extension for GNOME Shell before 45, which runs no automation script: enabled, it opens
// the shell's Eval and Screenshot interfaces (its unsafe mode) to the test driving the programs.
class Extension {
    enable() {
        global.context.unsafe_mode = true;
    }

    disable() {
        global.context.unsafe_mode = false;
    }
}

function init() {
    return new Extension();
}

// What the GNOME test asks of the shell through Eval, defined again at each call: the windows'
// facts, and a mouse of Clutter's virtual devices, made once and kept.
const Clutter = imports.gi.Clutter, GLib = imports.gi.GLib;
globalThis.dialPointer ??= Clutter.get_default_backend().get_default_seat()
    .create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);

function windowOf(pid, title) {
    return global.get_window_actors().map(a => a.meta_window).find(
        w => w.get_title() === title && (!pid || w.get_pid() === pid));
}

// A window's facts, null where there is none yet: its frame and buffer [x, y, w, h] on the
// screen. A window counts once the toolkit's title bar and shadows frame it (its buffer larger
// than its frame), which they do from its first whole picture on.
function describe(pid, title) {
    const w = windowOf(pid, title);
    const rect = r => [r.x, r.y, r.width, r.height];
    if (!w || (!w.minimized && w.get_buffer_rect().width === w.get_frame_rect().width))
        return null;
    return {
        frame: rect(w.get_frame_rect()), buffer: rect(w.get_buffer_rect()),
        minimized: w.minimized, showing: w.showing_on_its_workspace(), focus: w.has_focus(),
        onActiveWorkspace: w.located_on_workspace(global.workspace_manager.get_active_workspace()),
        attention: w.demands_attention || w.urgent,
    };
}

// Clicks, COUNT times, at a point of the screen: the pointer moves there first, and the button
// follows once the shell has given the window under it the pointer.
function click(x, y, count = 1) {
    const now = () => GLib.get_monotonic_time();
    dialPointer.notify_absolute_motion(now(), x, y);
    GLib.timeout_add(GLib.PRIORITY_DEFAULT, 200, () => {
        for (let i = 0; i < count; i++) {
            dialPointer.notify_button(now(), Clutter.BUTTON_PRIMARY, Clutter.ButtonState.PRESSED);
            dialPointer.notify_button(now(), Clutter.BUTTON_PRIMARY, Clutter.ButtonState.RELEASED);
        }
        return GLib.SOURCE_REMOVE;
    });
    return true;
}

function minimize(title, pid = 0) {
    windowOf(pid, title).minimize();
    return true;
}

// Moves a window's frame to a point of the screen.
function place(pid, title, x, y) {
    windowOf(pid, title).move_frame(true, x, y);
    return true;
}

// The notifications the shell shows, as "source: title".
function notifications() {
    return Main.messageTray.getSources().flatMap(
        s => s.notifications.map(n => `${s.title}: ${n.title}`));
}

// What the Debian 12 try asks of GNOME Shell 43 beyond gnome_input.js, read after it at each
// Eval: a window counts once it shows (Qt 6.4's own title bar casts no shadow, so its buffer is
// its frame), and the notification banner shown now.

function describe(pid, title) {
    const w = windowOf(pid, title);
    const rect = r => [r.x, r.y, r.width, r.height];
    if (!w || w.get_frame_rect().width === 0)
        return null;
    return {
        frame: rect(w.get_frame_rect()), buffer: rect(w.get_buffer_rect()),
        minimized: w.minimized, showing: w.showing_on_its_workspace(), focus: w.has_focus(),
        onActiveWorkspace: w.located_on_workspace(global.workspace_manager.get_active_workspace()),
        attention: w.demands_attention || w.urgent,
        parent: w.get_transient_for()?.get_title() ?? null,
        // The shell centres a dialog on its parent; a normal window goes where there is room.
        type: Object.keys(imports.gi.Meta.WindowType).find(
            k => imports.gi.Meta.WindowType[k] === w.get_window_type()),
    };
}

// The banner on the screen, [x, y, w, h], with its notification's "source: title".
function banner() {
    const b = Main.messageTray._banner;
    if (!b || !b.mapped)
        return null;
    const [x, y] = b.get_transformed_position();
    const [w, h] = b.get_transformed_size();
    const n = b.notification;
    return {rect: [x, y, w, h].map(Math.round), what: `${n.source.title}: ${n.title}`};
}

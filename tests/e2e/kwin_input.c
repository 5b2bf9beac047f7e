// Clicks and types on a KWin desktop as a person's mouse and keyboard would, for a compositor run
// without input devices: KWin's own fake input (org_kde_kwin_fake_input), which it grants where
// permission checks are off. Its virtual keyboard is refused there, so wtype cannot type.
//   kwin_input click X Y [COUNT]     X, Y in the desktop's logical pixels
//   kwin_input key CODE...           Linux key codes (input-event-codes.h), pressed in turn
//   kwin_input                       those commands, one a line on standard input, each answered
//                                    "done" on standard output once sent (else "failed: ...")
// KWin makes a device of each connection, and the seat's clients bind its pointer and keyboard
// again when one comes: what a new connection sends before a program has done so is lost. Run
// without arguments, the one device serves a whole test, as a person's one mouse does.
#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "wl_input.h"

// The protocol's interface, written out: its requests up to those used here, in their order.
static const struct wl_interface* no_types[3];
static const struct wl_message requests[] = {
    {"authenticate", "ss", no_types},  {"pointer_motion", "ff", no_types},
    {"button", "uu", no_types},        {"axis", "uf", no_types},
    {"touch_down", "2uff", no_types},  {"touch_motion", "2uff", no_types},
    {"touch_up", "2u", no_types},      {"touch_cancel", "2", no_types},
    {"touch_frame", "2", no_types},    {"pointer_motion_absolute", "3ff", no_types},
    {"keyboard_key", "4uu", no_types},
};
static const struct wl_interface fake_input_interface = {
    "org_kde_kwin_fake_input", 4, sizeof requests / sizeof *requests, requests, 0, NULL};
enum { AUTHENTICATE = 0, BUTTON = 2, MOTION_ABSOLUTE = 9, KEYBOARD_KEY = 10 };

// Each event reaches the compositor, and the client under it, before the next one is sent; false
// once the connection is lost.
static int send_and_wait(struct wl_display* display, long ms) {
    if (wl_display_roundtrip(display) < 0)
        return 0;
    pause_ms(ms);
    return 1;
}

// Whether argv holds one of the commands above, its name first.
static int is_command(int argc, char** argv) {
    return (argc >= 3 && argc <= 4 && strcmp(argv[0], "click") == 0) ||
           (argc >= 2 && strcmp(argv[0], "key") == 0);
}

// Carries out that command; false where the connection was lost meanwhile.
static int command(struct wl_input* connection, int argc, char** argv) {
    struct wl_display* display = connection->display;
    struct wl_proxy* input = connection->global;
    if (strcmp(argv[0], "click") == 0) {
        const int count = argc > 3 ? atoi(argv[3]) : 1;
        wl_proxy_marshal(input, MOTION_ABSOLUTE, wl_fixed_from_int(atoi(argv[1])),
                         wl_fixed_from_int(atoi(argv[2])));
        if (!send_and_wait(display, 150))
            return 0;
        for (int i = 0; i < count; ++i) {
            wl_proxy_marshal(input, BUTTON, BTN_LEFT, 1);
            if (!send_and_wait(display, 40))
                return 0;
            wl_proxy_marshal(input, BUTTON, BTN_LEFT, 0);
            if (!send_and_wait(display, 80))
                return 0;
        }
        return 1;
    }
    for (int i = 1; i < argc; ++i) {
        const unsigned code = (unsigned)atoi(argv[i]);
        wl_proxy_marshal(input, KEYBOARD_KEY, code, 1);
        if (!send_and_wait(display, 30))
            return 0;
        wl_proxy_marshal(input, KEYBOARD_KEY, code, 0);
        if (!send_and_wait(display, 60))
            return 0;
    }
    return 1;
}

// The commands of standard input, answered in turn, until it ends; false where the connection
// was lost.
static int serve(struct wl_input* connection) {
    char line[256];
    while (fgets(line, sizeof line, stdin)) {
        char* words[16];
        int count = 0;
        for (char* word = strtok(line, " \t\n"); word && count < 16; word = strtok(NULL, " \t\n"))
            words[count++] = word;
        if (!is_command(count, words)) {
            printf("failed: not a command\n");
        } else if (!command(connection, count, words)) {
            printf("failed: the connection to KWin was lost\n");
            return 0;
        } else {
            printf("done\n");
        }
        fflush(stdout);
    }
    return 1;
}

int main(int argc, char** argv) {
    if (argc > 1 && !is_command(argc - 1, argv + 1)) {
        fprintf(stderr, "usage: %s [click X Y [COUNT] | key CODE...]\n", argv[0]);
        return 2;
    }
    struct wl_input connection;
    if (wl_input_connect(&connection, "kwin_input", &fake_input_interface, 4, "fake input"))
        return 1;
    wl_proxy_marshal(connection.global, AUTHENTICATE, "dial tests",
                     "drive the programs under test");
    const int sent = send_and_wait(connection.display, 100) &&
                     (argc > 1 ? command(&connection, argc - 1, argv + 1) : serve(&connection));
    if (!sent)
        fprintf(stderr, "kwin_input: the connection to KWin was lost\n");
    wl_input_disconnect(&connection);
    return sent ? 0 : 1;
}

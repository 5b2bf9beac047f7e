/* What a person sees of the programs' windows under Wine, and a hand on their controls, for the
 * Windows build's end-to-end scripts. Run in the programs' own prefix, it sees every window of
 * their desktop.
 *   win_texts list                 each visible top-level window ("window"), then its visible
 *                                  controls ("control"): screen rectangle of the client area
 *                                  as Wine holds it, class and text, tab-separated, in UTF-8;
 *                                  a window's row ends with its X window, where the window
 *                                  manager's frame really puts it (Wine's rectangles do not
 *                                  follow a move by the window manager)
 *   win_texts click TEXT [N]       presses the Nth (from 0, left to right, then top to bottom)
 *                                  visible button reading TEXT, as a click does (BM_CLICK)
 *   win_texts close CAPTION        the close button of the top-level window of that caption
 *                                  (WM_SYSCOMMAND SC_CLOSE, as the title bar's button sends)
 * Status 1 when nothing reads TEXT or CAPTION; messages are posted, so that a box the click
 * opens never holds this program. */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void put_utf8(const wchar_t* text) {
    char out[4096];
    int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, out, sizeof out, NULL, NULL);
    if (n > 1)
        fwrite(out, 1, (size_t)(n - 1), stdout);
}

static void text_of(HWND w, wchar_t* text, int size) {
    DWORD_PTR got = 0;
    text[0] = 0;
    if (!SendMessageTimeoutW(w, WM_GETTEXT, (WPARAM)size, (LPARAM)text, SMTO_ABORTIFHUNG, 2000,
                             &got))
        text[0] = 0;
    text[size - 1] = 0;
}

static void put_row(const char* kind, HWND w) {
    wchar_t text[2048], cls[256];
    RECT r;
    POINT a, b;
    GetClientRect(w, &r);
    a.x = r.left, a.y = r.top, b.x = r.right, b.y = r.bottom;
    ClientToScreen(w, &a);
    ClientToScreen(w, &b);
    GetClassNameW(w, cls, 256);
    text_of(w, text, 2048);
    /* One line each: a newline or tab inside a text is written as a space. */
    for (wchar_t* c = text; *c; ++c)
        if (*c == L'\n' || *c == L'\r' || *c == L'\t')
            *c = L' ';
    printf("%s\t%p\t%ld %ld %ld %ld\t", kind, (void*)w, a.x, a.y, b.x - a.x, b.y - a.y);
    put_utf8(cls);
    putchar('\t');
    put_utf8(text);
    if (!(GetWindowLongW(w, GWL_STYLE) & WS_CHILD))
        printf("\t0x%llx", (unsigned long long)(ULONG_PTR)GetPropW(w, L"__wine_x11_whole_window"));
    putchar('\n');
}

/* A visible top-level window of the programs: the console's and Wine's own stay hidden. */
static int shown(HWND w) {
    return IsWindowVisible(w) && !(GetWindowLongW(w, GWL_STYLE) & WS_CHILD);
}

static BOOL CALLBACK list_control(HWND w, LPARAM unused) {
    (void)unused;
    if (IsWindowVisible(w))
        put_row("control", w);
    return TRUE;
}
static BOOL CALLBACK list_window(HWND w, LPARAM unused) {
    (void)unused;
    if (shown(w)) {
        put_row("window", w);
        EnumChildWindows(w, list_control, 0);
    }
    return TRUE;
}

/* The controls a command looks for. */
struct found {
    const wchar_t* text;
    HWND list[64];
    int count;
};
static int matches(HWND w, const struct found* f) {
    wchar_t text[2048], cls[256];
    if (!IsWindowVisible(w))
        return 0;
    GetClassNameW(w, cls, 256);
    if (_wcsicmp(cls, L"Button") != 0)
        return 0;
    text_of(w, text, 2048);
    return wcscmp(text, f->text) == 0;
}
static BOOL CALLBACK find_control(HWND w, LPARAM data) {
    struct found* f = (struct found*)data;
    if (f->count < 64 && matches(w, f))
        f->list[f->count++] = w;
    return TRUE;
}
static BOOL CALLBACK find_in_window(HWND w, LPARAM data) {
    if (shown(w))
        EnumChildWindows(w, find_control, data);
    return TRUE;
}
static LONG left_of(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    return r.left * 10000 + r.top;
}
static int by_place(const void* a, const void* b) {
    LONG x = left_of(*(const HWND*)a), y = left_of(*(const HWND*)b);
    return (x > y) - (x < y);
}

struct titled {
    const wchar_t* caption;
    HWND window;
};
static BOOL CALLBACK find_window(HWND w, LPARAM data) {
    struct titled* t = (struct titled*)data;
    wchar_t text[2048];
    if (!shown(w))
        return TRUE;
    text_of(w, text, 2048);
    if (wcscmp(text, t->caption) == 0) {
        t->window = w;
        return FALSE;
    }
    return TRUE;
}

int wmain(int argc, wchar_t** argv) {
    if (argc >= 2 && wcscmp(argv[1], L"list") == 0) {
        EnumWindows(list_window, 0);
        return 0;
    }
    if (argc >= 3 && wcscmp(argv[1], L"click") == 0) {
        struct found f = {argv[2], {0}, 0};
        int n = argc >= 4 ? _wtoi(argv[3]) : 0;
        EnumWindows(find_in_window, (LPARAM)&f);
        qsort(f.list, (size_t)f.count, sizeof f.list[0], by_place);
        if (n >= f.count) {
            fputs("win_texts: no such button\n", stderr);
            return 1;
        }
        PostMessageW(f.list[n], BM_CLICK, 0, 0);
        return 0;
    }
    if (argc >= 3 && wcscmp(argv[1], L"close") == 0) {
        struct titled t = {argv[2], NULL};
        EnumWindows(find_window, (LPARAM)&t);
        if (!t.window) {
            fputs("win_texts: no such window\n", stderr);
            return 1;
        }
        PostMessageW(t.window, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    }
    fputs("usage: win_texts list | click TEXT [N] | close CAPTION\n", stderr);
    return 2;
}

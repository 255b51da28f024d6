// Pictures of several rectangles of the X screen taken at one instant, over and over: the
// server is grabbed while the rectangles are read, so no client can paint in between.
// `import` takes over a second per picture here, too slow to watch a clock.
//
// Usage: grab_rects COUNT X,Y,W,H [X,Y,W,H...]
// Takes COUNT pictures 10 ms apart. Prints one line per instant: the monotonic time in
// milliseconds, then a digest of each rectangle's pixels, separated by blanks.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

struct Rect
{
    int x, y, w, h;
};

unsigned long long digest(const uint8_t *data, int length)
{
    unsigned long long hash = 1469598103934665603ull; // FNV-1a
    for (int i = 0; i < length; ++i) {
        hash ^= data[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: grab_rects COUNT X,Y,W,H [X,Y,W,H...]\n");
        return 2;
    }
    const int count = std::atoi(argv[1]);
    std::vector<Rect> rects;
    for (int i = 2; i < argc; ++i) {
        Rect r {};
        if (std::sscanf(argv[i], "%d,%d,%d,%d", &r.x, &r.y, &r.w, &r.h) != 4) {
            std::fprintf(stderr, "not a rectangle: %s\n", argv[i]);
            return 2;
        }
        rects.push_back(r);
    }
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    for (int shot = 0; shot < count; ++shot) {
        xcb_grab_server(connection);
        std::vector<xcb_get_image_cookie_t> cookies;
        for (const Rect &r : rects)
            cookies.push_back(xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root,
                int16_t(r.x), int16_t(r.y), uint16_t(r.w), uint16_t(r.h), ~0u));
        std::vector<unsigned long long> digests;
        for (const auto &cookie : cookies) {
            xcb_get_image_reply_t *reply = xcb_get_image_reply(connection, cookie, nullptr);
            if (!reply) {
                std::fprintf(stderr, "the server refused a picture\n");
                return 1;
            }
            digests.push_back(digest(xcb_get_image_data(reply), xcb_get_image_data_length(reply)));
            std::free(reply);
        }
        xcb_ungrab_server(connection);
        xcb_flush(connection);
        timespec now {};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%.1f", now.tv_sec * 1000.0 + now.tv_nsec / 1e6);
        for (const unsigned long long value : digests)
            std::printf(" %016llx", value);
        std::printf("\n");
        std::fflush(stdout);
        const timespec pause { 0, 10 * 1000 * 1000 };
        nanosleep(&pause, nullptr);
    }
    xcb_disconnect(connection);
    return 0;
}

// screenprobe X Y WIDTH HEIGHT MEASURE: one figure about a box of the X screen, for the
// whole-program tests, which look at the game's window many times a second while they wait.
// It reads the box straight from the X server: a fraction of what starting ImageMagick twice
// (grab, then measure) costs, which on a busy machine was a large share of a test run.
//
// MEASURE, with grey levels as ImageMagick's "-colorspace Gray" takes them (Rec. 709 luma of
// the stored values, 0-255):
//   grey-min          the darkest grey level
//   grey-min-quarter  the darkest grey level of a quarter-scale copy (each output pixel the
//                     mean of the 4 x 4 block it covers), so that a thin line does not count
//   grey-stddev       the standard deviation of the grey levels
//   max               the largest value of any channel (0: the box is black)
//   count TERM...     how many pixels meet every TERM: CHANNEL<NUMBER, CHANNEL>NUMBER or
//                     CHANNEL-CHANNEL>NUMBER (channels r, g, b from 0 to 1), e.g. b>0.7 b-r>0.3
// or, instead of a figure:
//   save FILE         the box as a PNG picture (a test's screenshot, quickly compressed)
// The figure is printed as a whole number. The box is clipped to the screen; status 1 with
// nothing printed when nothing of it is on the screen or there is no display, 2 on bad usage.
//
// Where the tests look for the game's window, many times a second while they wait, two more
// uses each tell in one run what took xwininfo, xdotool and xprop several processes:
//   screenprobe windows
//     one line "ID MAP-STATE X Y WIDTH HEIGHT" for every window one level below a top window
//     (a child of a child of the root), in the order of `xwininfo -root -tree` (the top
//     windows from the uppermost down, and so the children of each), with the figures of
//     `xwininfo -id ID`: the id in hexadecimal, IsViewable, IsUnviewable or IsUnMapped, the
//     absolute upper-left corner of the window's border and its inside width and height.
//   screenprobe titled PATTERN
//     "ID X Y WIDTH HEIGHT SIZE-HINT" for the first viewable window whose name (WM_NAME)
//     matches the extended regular expression PATTERN, case ignored, as `xdotool search
//     --onlyvisible --name PATTERN | head -1` finds it; SIZE-HINT is "min-size" when the
//     window's WM_NORMAL_HINTS give a program-specified minimum size, else "none". Status 1
//     with nothing printed when no window matches.
// A window that goes away while it is looked at is left out.
#include <X11/Xlib.h>
#include <png.h>
#include <regex.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Rgb {
    double r, g, b;  // 0-255
};

double grey(const Rgb& p) { return 0.212656 * p.r + 0.715158 * p.g + 0.072186 * p.b; }

struct Box {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;  // row by row
};

int usage() {
    std::fprintf(stderr,
                 "usage: screenprobe X Y WIDTH HEIGHT grey-min|grey-min-quarter|grey-stddev|max|count TERM...|save FILE\n"
                 "       screenprobe windows\n"
                 "       screenprobe titled PATTERN\n");
    return 2;
}

bool number(const char* text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0') return false;
    out = static_cast<int>(v);
    return true;
}

// A channel's shift and width in a pixel value, from its mask.
struct Channel {
    unsigned long bits = 0;
    int shift = 0;
    double scale = 1;
    explicit Channel(unsigned long mask) {
        if (mask == 0) return;
        while (!(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        bits = mask;
        scale = 255.0 / static_cast<double>(mask);
    }
    double of(unsigned long pixel) const { return static_cast<double>((pixel >> shift) & bits) * scale; }
};

bool grab(int x, int y, int width, int height, Box& box) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "screenprobe: no X display\n");
        return false;
    }
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + width, attributes.width), y1 = std::min(y + height, attributes.height);
    if (x1 <= x0 || y1 <= y0) {
        XCloseDisplay(display);
        return false;
    }
    XImage* image = XGetImage(display, root, x0, y0, static_cast<unsigned>(x1 - x0), static_cast<unsigned>(y1 - y0),
                              AllPlanes, ZPixmap);
    if (!image) {
        XCloseDisplay(display);
        return false;
    }
    const Channel red(image->red_mask), green(image->green_mask), blue(image->blue_mask);
    box.width = x1 - x0;
    box.height = y1 - y0;
    box.pixels.reserve(static_cast<std::size_t>(box.width) * static_cast<std::size_t>(box.height));
    for (int row = 0; row < box.height; ++row) {
        for (int column = 0; column < box.width; ++column) {
            const unsigned long p = XGetPixel(image, column, row);
            box.pixels.push_back({red.of(p), green.of(p), blue.of(p)});
        }
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    return true;
}

// The grey levels of a copy scaled to a quarter each way, as a box filter: every output
// pixel is the area-weighted mean of the input pixels it covers.
std::vector<double> quarterGrey(const Box& box) {
    const int w = std::max(1, static_cast<int>(std::lround(box.width * 0.25)));
    const int h = std::max(1, static_cast<int>(std::lround(box.height * 0.25)));
    const double sx = static_cast<double>(box.width) / w, sy = static_cast<double>(box.height) / h;
    std::vector<double> out;
    out.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int oy = 0; oy < h; ++oy) {
        for (int ox = 0; ox < w; ++ox) {
            const double left = ox * sx, right = left + sx, top = oy * sy, bottom = top + sy;
            double sum = 0, weight = 0;
            for (int y = static_cast<int>(top); y < box.height && y < bottom; ++y) {
                const double wy = std::min<double>(y + 1, bottom) - std::max<double>(y, top);
                for (int x = static_cast<int>(left); x < box.width && x < right; ++x) {
                    const double wx = std::min<double>(x + 1, right) - std::max<double>(x, left);
                    sum += wx * wy * grey(box.pixels[static_cast<std::size_t>(y) * box.width + x]);
                    weight += wx * wy;
                }
            }
            out.push_back(weight > 0 ? sum / weight : 0);
        }
    }
    return out;
}

// One TERM of count: a channel, or the difference of two, compared with a number.
struct Term {
    int a = -1, b = -1;  // channel indices; b = -1 for a single channel
    bool greater = true;
    double value = 0;
    bool holds(const Rgb& p) const {
        const double c[3] = {p.r / 255, p.g / 255, p.b / 255};
        const double v = b < 0 ? c[a] : c[a] - c[b];
        return greater ? v > value : v < value;
    }
};

int channelIndex(char c) {
    switch (c) {
        case 'r': return 0;
        case 'g': return 1;
        case 'b': return 2;
        default: return -1;
    }
}

bool parseTerm(const std::string& text, Term& term) {
    const auto op = text.find_first_of("<>");
    if (op == std::string::npos || op == 0) return false;
    const std::string lhs = text.substr(0, op);
    term.greater = text[op] == '>';
    char* end = nullptr;
    const std::string rhs = text.substr(op + 1);
    term.value = std::strtod(rhs.c_str(), &end);
    if (rhs.empty() || *end != '\0') return false;
    if (lhs.size() == 1) {
        term.a = channelIndex(lhs[0]);
        return term.a >= 0;
    }
    if (lhs.size() == 3 && lhs[1] == '-') {
        term.a = channelIndex(lhs[0]);
        term.b = channelIndex(lhs[2]);
        return term.a >= 0 && term.b >= 0;
    }
    return false;
}

bool savePng(const Box& box, const char* path) {
    // Made before the jump point: libpng's errors return there past nothing to destroy.
    std::vector<png_byte> row(static_cast<std::size_t>(box.width) * 3);
    FILE* file = std::fopen(path, "wb");
    if (!file) {
        std::fprintf(stderr, "screenprobe: cannot write %s\n", path);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        std::fprintf(stderr, "screenprobe: cannot write %s\n", path);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, static_cast<png_uint_32>(box.width), static_cast<png_uint_32>(box.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < box.height; ++y) {
        for (int x = 0; x < box.width; ++x) {
            const Rgb& p = box.pixels[static_cast<std::size_t>(y) * box.width + x];
            row[3 * x] = static_cast<png_byte>(std::lround(p.r));
            row[3 * x + 1] = static_cast<png_byte>(std::lround(p.g));
            row[3 * x + 2] = static_cast<png_byte>(std::lround(p.b));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

// Windows may go away between a query and the next: their errors are answered by the
// failed calls' statuses instead of ending the program, as Xlib's own handler would.
int ignoreError(Display*, XErrorEvent*) { return 0; }

Display* openDisplay() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "screenprobe: no X display\n");
        return nullptr;
    }
    XSetErrorHandler(ignoreError);
    return display;
}

// The children of a window, bottom first as the server stacks them; none when it is gone.
std::vector<Window> childrenOf(Display* display, Window window) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::vector<Window> out;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return out;
    out.assign(children, children + count);
    if (children) XFree(children);
    return out;
}

const char* mapState(int state) {
    switch (state) {
        case IsViewable: return "IsViewable";
        case IsUnviewable: return "IsUnviewable";
        default: return "IsUnMapped";
    }
}

// The window's attributes and the absolute corner of its border, as xwininfo gives them.
bool placeOf(Display* display, Window window, XWindowAttributes& attributes, int& x, int& y) {
    Window child = 0;
    return XGetWindowAttributes(display, window, &attributes) &&
           XTranslateCoordinates(display, window, attributes.root, -attributes.border_width,
                                 -attributes.border_width, &x, &y, &child);
}

int listWindows() {
    Display* display = openDisplay();
    if (!display) return 1;
    const std::vector<Window> tops = childrenOf(display, DefaultRootWindow(display));
    for (auto top = tops.rbegin(); top != tops.rend(); ++top) {
        const std::vector<Window> children = childrenOf(display, *top);
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            XWindowAttributes attributes;
            int x, y;
            if (!placeOf(display, *child, attributes, x, y)) continue;
            std::printf("0x%lx %s %d %d %d %d\n", *child, mapState(attributes.map_state), x, y, attributes.width,
                        attributes.height);
        }
    }
    XCloseDisplay(display);
    return 0;
}

bool nameMatches(Display* display, Window window, const regex_t& pattern) {
    XTextProperty property{};
    if (!XGetWMName(display, window, &property)) return false;
    bool matches = false;
    char** list = nullptr;
    int count = 0;
    if (property.nitems > 0 && XmbTextPropertyToTextList(display, &property, &list, &count) >= Success && list) {
        for (int i = 0; i < count && !matches; ++i) matches = regexec(&pattern, list[i], 0, nullptr, 0) == 0;
        XFreeStringList(list);
    }
    if (property.value) XFree(property.value);
    return matches;
}

bool viewable(Display* display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// xdotool's search order: the matching children of a window first, then each child's own
// search, children bottom first.
bool findTitled(Display* display, Window window, const regex_t& pattern, Window& found) {
    const std::vector<Window> children = childrenOf(display, window);
    for (const Window child : children) {
        if (viewable(display, child) && nameMatches(display, child, pattern)) {
            found = child;
            return true;
        }
    }
    for (const Window child : children) {
        if (findTitled(display, child, pattern, found)) return true;
    }
    return false;
}

int titled(const char* text) {
    regex_t pattern;
    if (regcomp(&pattern, text, REG_EXTENDED | REG_ICASE | REG_NOSUB) != 0) return usage();
    Display* display = openDisplay();
    if (!display) {
        regfree(&pattern);
        return 1;
    }
    Window window = 0;
    XWindowAttributes attributes;
    int x, y;
    bool found = findTitled(display, DefaultRootWindow(display), pattern, window) &&
                 placeOf(display, window, attributes, x, y);
    if (found) {
        XSizeHints hints{};
        long supplied = 0;
        const bool minSize = XGetWMNormalHints(display, window, &hints, &supplied) && (hints.flags & PMinSize);
        std::printf("0x%lx %d %d %d %d %s\n", window, x, y, attributes.width, attributes.height,
                    minSize ? "min-size" : "none");
    }
    XCloseDisplay(display);
    regfree(&pattern);
    return found ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "windows") return listWindows();
    if (argc == 3 && std::string(argv[1]) == "titled") return titled(argv[2]);
    int x, y, width, height;
    if (argc < 6 || !number(argv[1], x) || !number(argv[2], y) || !number(argv[3], width) ||
        !number(argv[4], height)) {
        return usage();
    }
    const std::string measure = argv[5];
    std::vector<Term> terms;
    if (measure == "count") {
        for (int i = 6; i < argc; ++i) {
            Term term;
            if (!parseTerm(argv[i], term)) return usage();
            terms.push_back(term);
        }
        if (terms.empty()) return usage();
    } else if (measure == "save") {
        if (argc != 7) return usage();
    } else if (argc != 6 || (measure != "grey-min" && measure != "grey-min-quarter" && measure != "grey-stddev" &&
                             measure != "max")) {
        return usage();
    }
    Box box;
    if (!grab(x, y, width, height, box)) return 1;
    if (measure == "save") return savePng(box, argv[6]) ? 0 : 1;

    double figure = 0;
    if (measure == "grey-min") {
        figure = 255;
        for (const Rgb& p : box.pixels) figure = std::min(figure, grey(p));
    } else if (measure == "grey-min-quarter") {
        const std::vector<double> levels = quarterGrey(box);
        figure = *std::min_element(levels.begin(), levels.end());
    } else if (measure == "grey-stddev") {
        double sum = 0, squares = 0;
        for (const Rgb& p : box.pixels) {
            const double g = grey(p);
            sum += g;
            squares += g * g;
        }
        const double n = static_cast<double>(box.pixels.size());
        figure = std::sqrt(std::max(0.0, squares / n - (sum / n) * (sum / n)));
    } else if (measure == "max") {
        for (const Rgb& p : box.pixels) figure = std::max({figure, p.r, p.g, p.b});
    } else {
        for (const Rgb& p : box.pixels) {
            if (std::all_of(terms.begin(), terms.end(), [&](const Term& t) { return t.holds(p); })) figure += 1;
        }
    }
    // ImageMagick's int(): towards zero, with a hair of slack for the sums' rounding.
    std::printf("%d\n", static_cast<int>(figure + 1e-6));
    return 0;
}

#include "device/PictureDecoder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "support/TestSupport.h"

using vorn_test::LogCapture;
using vorn_test::TempDir;

namespace {

struct Decoded {
    bool ok = false;
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> pixels;
};

// Decodes from a heap block of exactly the file's size, so that AddressSanitizer
// sees any read past the end.
Decoded decode(const std::string& file) {
    Decoded d;
    std::unique_ptr<unsigned char[]> block(new unsigned char[file.size() + (file.empty() ? 1 : 0)]);
    std::memcpy(block.get(), file.data(), file.size());
    d.ok = DecodePicture(block.get(), file.size(), d.width, d.height, d.pixels);
    return d;
}

uint32_t argb(unsigned a, unsigned r, unsigned g, unsigned b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// A picture given as colour words, written as a PAM file so that ImageMagick
// turns known pixels into each file layout.
struct Source {
    uint32_t width;
    uint32_t height;
    std::vector<uint32_t> pixels;
};

Source makeSource(uint32_t w, uint32_t h, const std::function<uint32_t(uint32_t, uint32_t)>& at) {
    Source s{w, h, {}};
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) s.pixels.push_back(at(x, y));
    return s;
}

std::string toPam(const Source& s) {
    std::string out = "P7\nWIDTH " + std::to_string(s.width) + "\nHEIGHT " + std::to_string(s.height) +
                      "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    for (uint32_t c : s.pixels) {
        out += static_cast<char>((c >> 16) & 255);
        out += static_cast<char>((c >> 8) & 255);
        out += static_cast<char>(c & 255);
        out += static_cast<char>(c >> 24);
    }
    return out;
}

// Writes `source`, runs "convert source.pam <args> <output>" and returns the
// file made.
std::string convertTo(const TempDir& dir, const Source& source, const std::string& args, const std::string& output) {
    dir.write("source.pam", toPam(source));
    // "PNG32:" and the like prefix the output name.
    const std::string glue = !args.empty() && args.back() == ':' ? "" : " ";
    vorn_test::run(dir.path(), "convert source.pam " + args + glue + output);
    return vorn_test::readFile(dir / output.substr(output.find(':') + 1));
}

// Colours with every kind of alpha; (0, 0) is a half-transparent red.
Source colourful() {
    return makeSource(9, 9, [](uint32_t x, uint32_t y) {
        if (x == 0 && y == 0) return argb(0x80, 0xFF, 0, 0);
        const unsigned alphas[] = {0xFF, 0x80, 0x00, 0x40, 0xFF, 0x01};
        return argb(alphas[(x + 2 * y) % 6], x * 31, y * 29, (x * y * 7) & 255);
    });
}

Source opaque() {
    Source s = colourful();
    for (uint32_t& c : s.pixels) c |= 0xFF000000u;
    return s;
}

// Every pixel either opaque or transparent black, a colour no opaque pixel
// has, so that a single colour key can stand for the transparency.
Source binaryAlpha() {
    Source s = colourful();
    for (uint32_t& c : s.pixels) c = (c >> 24) >= 0x80 ? (c | 0xFF000000u) : 0u;
    return s;
}

Source grey(bool withAlpha, unsigned levels) {
    return makeSource(9, 9, [=](uint32_t x, uint32_t y) {
        const unsigned v = levels == 4 ? ((x + y) % 4) * 85 : (x * 28 + y * 3) & 255;
        const unsigned a = withAlpha ? (x * y * 13 + y) & 255 : 255;
        return argb(a, v, v, v);
    });
}

// The colour of a fully transparent pixel carries nothing and some layouts
// do not keep it.
void expectPixels(const Source& expected, const Decoded& got, int tolerance = 0) {
    ASSERT_TRUE(got.ok);
    ASSERT_EQ(got.width, expected.width);
    ASSERT_EQ(got.height, expected.height);
    ASSERT_EQ(got.pixels.size(), expected.pixels.size());
    for (size_t i = 0; i < expected.pixels.size(); ++i) {
        const uint32_t want = expected.pixels[i];
        const uint32_t have = got.pixels[i];
        for (int shift = 24; shift >= 0; shift -= 8) {
            if (shift < 24 && (want >> 24) == 0) continue;
            const int diff = static_cast<int>((want >> shift) & 255) - static_cast<int>((have >> shift) & 255);
            ASSERT_LE(std::abs(diff), tolerance) << "pixel " << i % expected.width << "," << i / expected.width
                                                 << " want " << std::hex << want << " got " << have;
        }
    }
}

struct PngCase {
    const char* name;
    std::function<Source()> source;
    const char* args;  // for convert, output prefix included
    int bitDepth;      // as the file's header must say
    int colourType;
    int interlace;
    bool hasTrns;
};

// Test runners show a case by its name.
void PrintTo(const PngCase& c, std::ostream* os) { *os << c.name; }

class PngLayouts : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngLayouts, DecodesEveryLayoutToExactStraightColourWords) {
    const PngCase& c = GetParam();
    TempDir dir;
    const Source source = c.source();
    const std::string file = convertTo(dir, source, c.args, "out.png");
    // Make sure ImageMagick wrote the layout this case is about.
    ASSERT_GT(file.size(), 29u);
    EXPECT_EQ(static_cast<unsigned char>(file[24]), c.bitDepth);
    EXPECT_EQ(static_cast<unsigned char>(file[25]), c.colourType);
    EXPECT_EQ(static_cast<unsigned char>(file[28]), c.interlace);
    EXPECT_EQ(file.find("tRNS") != std::string::npos, c.hasTrns);

    LogCapture log;
    expectPixels(source, decode(file));
    EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    PictureDecoder, PngLayouts,
    ::testing::Values(PngCase{"Rgba8", colourful, "PNG32:", 8, 6, 0, false},
                      PngCase{"Rgba16", colourful, "-depth 16 PNG64:", 16, 6, 0, false},
                      PngCase{"Rgba8Interlaced", colourful, "-interlace PNG PNG32:", 8, 6, 1, false},
                      PngCase{"Rgb8", opaque, "-define png:color-type=2 -define png:bit-depth=8", 8, 2, 0, false},
                      PngCase{"RgbColourKey", binaryAlpha, "-define png:color-type=2 -define png:bit-depth=8", 8, 2, 0,
                              true},
                      PngCase{"PaletteTransparent", binaryAlpha, "PNG8:", 8, 3, 0, true},
                      PngCase{"PaletteOpaque", opaque, "PNG8:", 8, 3, 0, false},
                      PngCase{"Grey8", [] { return grey(false, 256); },
                              "-define png:color-type=0 -define png:bit-depth=8", 8, 0, 0, false},
                      PngCase{"Grey2", [] { return grey(false, 4); },
                              "-define png:color-type=0 -define png:bit-depth=2", 2, 0, 0, false},
                      PngCase{"Grey16", [] { return grey(false, 256); },
                              "-define png:color-type=0 -define png:bit-depth=16", 16, 0, 0, false},
                      PngCase{"GreyAlpha8", [] { return grey(true, 256); },
                              "-define png:color-type=4 -define png:bit-depth=8", 8, 4, 0, false},
                      PngCase{"GreyAlpha16Interlaced", [] { return grey(true, 256); },
                              "-interlace PNG -define png:color-type=4 -define png:bit-depth=16", 16, 4, 1, false}));

TEST(PictureDecoder, HalfTransparentRedStaysStraightAndRowsRunTopToBottom) {
    TempDir dir;
    vorn_test::run(dir.path(), "convert -size 4x3 xc:'rgba(255,0,0,0.5)' PNG32:half.png");
    vorn_test::run(dir.path(), "convert -size 2x2 xc:red -fill blue -draw 'point 0,1' PNG32:rows.png");

    const Decoded half = decode(vorn_test::readFile(dir / "half.png"));
    ASSERT_TRUE(half.ok);
    EXPECT_EQ(half.width, 4u);
    EXPECT_EQ(half.height, 3u);
    for (uint32_t c : half.pixels) {
        EXPECT_EQ(c & 0x00FFFFFFu, 0x00FF0000u);
        EXPECT_NEAR(static_cast<int>(c >> 24), 0x80, 1);
    }

    const Decoded rows = decode(vorn_test::readFile(dir / "rows.png"));
    ASSERT_TRUE(rows.ok);
    EXPECT_EQ(rows.pixels, (std::vector<uint32_t>{0xFFFF0000u, 0xFFFF0000u, 0xFF0000FFu, 0xFFFF0000u}));
}

// JNG comes through the same decoder: half-transparent red keeps straight
// alpha, the rows run top to bottom, and a file cut in its image data or
// with nothing after its signature is refused with one log line.
TEST(PictureDecoder, JngDecodesLikeTheOtherFormats) {
    TempDir dir;
    vorn_test::run(dir.path(),
                   "convert -size 4x3 xc:'rgba(255,0,0,0.5)' PNG32:half.png && "
                   "convert half.png -quality 95 half.jng");
    vorn_test::run(dir.path(),
                   "convert -size 8x16 xc:white -fill black -draw 'rectangle 0,8 7,15' "
                   "-quality 95 bands.jng");
    const Decoded half = decode(vorn_test::readFile(dir / "half.jng"));
    ASSERT_TRUE(half.ok);
    EXPECT_EQ(half.width, 4u);
    EXPECT_EQ(half.height, 3u);
    for (uint32_t c : half.pixels) {
        EXPECT_NEAR(static_cast<int>(c >> 24), 0x80, 1);
        EXPECT_NEAR(static_cast<int>((c >> 16) & 0xFF), 0xFF, 4);
        EXPECT_NEAR(static_cast<int>(c & 0xFFFF), 0, 8);
    }
    const Decoded bands = decode(vorn_test::readFile(dir / "bands.jng"));
    ASSERT_TRUE(bands.ok);
    EXPECT_GT(bands.pixels.front() & 0xFF, 0xF0u);  // white on top
    EXPECT_LT(bands.pixels.back() & 0xFF, 0x10u);   // black below

    // A damaged file on which the JNG library itself forgets memory it
    // allocated (found by fuzzing); the leak checker watches the test run.
    {
        LogCapture log;
        EXPECT_FALSE(decode(vorn_test::readFile(std::string(VORN_TEST_DATA_DIR) + "/pictures/libmng-leak.jng")).ok);
    }

    const std::string whole = vorn_test::readFile(dir / "bands.jng");
    // A header claiming a huge picture, and a chunk (the one after the
    // header) claiming more than the file holds, are judged before the
    // library allocates for them.
    {
        std::string huge = whole;
        huge.replace(16, 4, std::string("\x02\0\0\0", 4));
        LogCapture log;
        EXPECT_FALSE(decode(huge).ok);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], "DecodePicture. Picture too large (33554432 x 16)");
        // Also when the header is not the first chunk.
        std::string later = huge;
        later.insert(8, std::string("\0\0\0\0abCD\0\0\0\0", 12));
        EXPECT_FALSE(decode(later).ok);
        ASSERT_EQ(log.lines().size(), 2u);
        EXPECT_EQ(log.lines()[1], "DecodePicture. Picture too large (33554432 x 16)");
        log.clear();
        std::string longChunk = whole;
        longChunk.replace(8 + 8 + 16 + 4, 4, std::string("\x7f\xff\xff\xff", 4));
        EXPECT_FALSE(decode(longChunk).ok);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("chunk runs past the end of the data"), std::string::npos) << log.lines()[0];
    }
    for (const std::string& bad : {whole.substr(0, whole.size() / 2), whole.substr(0, 8)}) {
        LogCapture log;
        const Decoded d = decode(bad);
        EXPECT_FALSE(d.ok);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].rfind("DecodePicture. Damaged JNG picture (", 0), 0u) << log.lines()[0];
    }
}

// A 16 x 16 picture whose upper 8 rows are one colour and lower 8 another:
// every 8 x 8 block is flat, so a good JPEG keeps the colours closely.
Source twoBands(uint32_t top, uint32_t bottom) {
    return makeSource(16, 16, [=](uint32_t, uint32_t y) { return y < 8 ? top : bottom; });
}

// The number of components in the first SOFn segment.
int jpegComponents(const std::string& file) {
    for (size_t i = 2; i + 9 < file.size(); ++i) {
        const unsigned char m = static_cast<unsigned char>(file[i + 1]);
        if (static_cast<unsigned char>(file[i]) == 0xFF && (m == 0xC0 || m == 0xC1 || m == 0xC2))
            return static_cast<unsigned char>(file[i + 9]);
    }
    return -1;
}

struct JpegCase {
    const char* name;
    uint32_t top;
    uint32_t bottom;
    const char* args;
    int components;
    int tolerance;
};

void PrintTo(const JpegCase& c, std::ostream* os) { *os << c.name; }

class JpegKinds : public ::testing::TestWithParam<JpegCase> {};

TEST_P(JpegKinds, DecodesOpaqueColoursWithinTolerance) {
    const JpegCase& c = GetParam();
    TempDir dir;
    const Source source = twoBands(c.top, c.bottom);
    const std::string file = convertTo(dir, source, c.args, "out.jpg");
    ASSERT_EQ(jpegComponents(file), c.components);

    LogCapture log;
    expectPixels(source, decode(file), c.tolerance);
    EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    PictureDecoder, JpegKinds,
    ::testing::Values(JpegCase{"Colour", 0xFFFF0000u, 0xFF0000FFu, "-quality 95 -sampling-factor 1x1", 3, 6},
                      JpegCase{"ColourSubsampled", 0xFF20C040u, 0xFFFFFF00u, "-quality 90", 3, 12},
                      JpegCase{"Progressive", 0xFFFF0000u, 0xFF0000FFu,
                               "-quality 95 -sampling-factor 1x1 -interlace JPEG", 3, 6},
                      JpegCase{"Grey", 0xFF404040u, 0xFFC0C0C0u, "-quality 95 -colorspace Gray", 1, 3},
                      JpegCase{"AdobeCmyk", 0xFFFF0000u, 0xFF0000FFu, "-quality 95 -colorspace CMYK", 4, 12}));

TEST(PictureDecoder, JpegOfOddSizeKeepsItsNaturalSize) {
    TempDir dir;
    vorn_test::run(dir.path(), "convert -size 13x7 xc:orange odd.jpg");
    const Decoded d = decode(vorn_test::readFile(dir / "odd.jpg"));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.width, 13u);
    EXPECT_EQ(d.height, 7u);
    EXPECT_EQ(d.pixels.size(), 13u * 7u);
}

// --- Files the decoder must refuse, each with a log line and no crash.

std::string be32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

uint32_t readBe32(const std::string& file, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(file[at + i]);
    return v;
}

// Recomputes the CRC of the chunk whose type starts at `typeAt`.
void fixCrc(std::string& png, size_t typeAt) {
    const uint32_t length = readBe32(png, typeAt - 4);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + typeAt), length + 4);
    png.replace(typeAt + 4 + length, 4, be32(static_cast<uint32_t>(crc)));
}

// A PNG made of a signature, an IHDR with the given size and an IEND.
std::string headerOnlyPng(uint32_t width, uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    png += be32(13) + "IHDR" + be32(width) + be32(height) + std::string("\x08\x06\x00\x00\x00", 5) + be32(0);
    fixCrc(png, 12);
    png += be32(0) + "IEND" + be32(0xAE426082u);
    return png;
}

// An opaque red RGB picture put together by hand: ImageMagick's own size
// limits stop short of the decoder's.
std::string redPng(uint32_t width, uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    png += be32(13) + "IHDR" + be32(width) + be32(height) + std::string("\x08\x02\x00\x00\x00", 5) + be32(0);
    fixCrc(png, 12);
    std::string row(1, '\0');
    for (uint32_t x = 0; x < width; ++x) row += std::string("\xFF\x00\x00", 3);
    std::string raw;
    for (uint32_t y = 0; y < height; ++y) raw += row;
    uLongf packedSize = compressBound(raw.size());
    std::string packed(packedSize, '\0');
    EXPECT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                       raw.size()),
              Z_OK);
    packed.resize(packedSize);
    const size_t idat = png.size() + 4;
    png += be32(static_cast<uint32_t>(packed.size())) + "IDAT" + packed + be32(0);
    fixCrc(png, idat);
    png += be32(0) + "IEND" + be32(0xAE426082u);
    return png;
}

TEST(PictureDecoder, SidesUpTo16384AreAcceptedAndLargerOnesRefused) {
    LogCapture log;
    for (auto [w, h] : {std::pair<uint32_t, uint32_t>{16384, 1}, {1, 16384}, {3, 2}}) {
        const Decoded d = decode(redPng(w, h));
        ASSERT_TRUE(d.ok) << w << " x " << h;
        EXPECT_EQ(d.width, w);
        EXPECT_EQ(d.height, h);
        EXPECT_EQ(d.pixels, std::vector<uint32_t>(size_t{w} * h, 0xFFFF0000u));
    }
    EXPECT_TRUE(log.lines().empty());

    for (auto [w, h] : {std::pair<uint32_t, uint32_t>{16385, 1}, {1, 16385}}) {
        log.clear();
        EXPECT_FALSE(decode(redPng(w, h)).ok);
        EXPECT_TRUE(
            log.contains("DecodePicture. Picture too large (" + std::to_string(w) + " x " + std::to_string(h) + ")"));
    }
}

// The most memory this process has held at once so far.
size_t peakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<size_t>(usage.ru_maxrss) * 1024;
}

// A 49-byte file whose last chunk says it holds 2 GB: refused as soon as
// that is seen, without libpng first taking (and clearing) the 2 GB.
TEST(PictureDecoder, AChunkLongerThanTheRestOfTheFileIsRefusedBeforeAnythingIsAllocated) {
    for (const char* type : {"tEXt", "zTXt", "iTXt", "eXIf", "iCCP", "sCAL", "prVt", "IDAT"}) {
        SCOPED_TRACE(type);
        std::string png = headerOnlyPng(1, 1);
        png.resize(png.size() - 12);  // without its IEND
        png += be32(0x7FFFFFFFu) + type + std::string("Comment\0", 8);
        ASSERT_EQ(png.size(), 49u);

        LogCapture log;
        const size_t before = peakMemory();
        EXPECT_FALSE(decode(png).ok);
        EXPECT_LT(peakMemory() - before, size_t{64} << 20);
        EXPECT_EQ(log.lines(), std::vector<std::string>{std::string("DecodePicture. Damaged PNG picture (") + type +
                                                        " chunk runs past the end of the data)"});
    }
}

// Where the first IDAT chunk type, frame header and scan header are.
size_t idatAt(const std::string& png) { return png.find("IDAT"); }
size_t sofAt(const std::string& jpg) { return jpg.find("\xFF\xC0"); }
size_t sosAt(const std::string& jpg) { return jpg.find("\xFF\xDA"); }

// Each case makes its file from one good PNG and one good JPEG.
struct RefusalCase {
    const char* name;
    std::function<std::string(const std::string& png, const std::string& jpg)> make;
    const char* logLine;  // how the one log line begins
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class Refusals : public ::testing::TestWithParam<RefusalCase> {
protected:
    static void SetUpTestSuite() {
        TempDir dir;
        s_png = convertTo(dir, colourful(), "PNG32:", "good.png");
        // Busy enough that its scan is far longer than its headers.
        const Source busy = makeSource(48, 48, [](uint32_t x, uint32_t y) {
            return argb(255, (x * 37 + y * 11) & 255, (x * y * 5) & 255, (x ^ y) * 5);
        });
        s_jpg = convertTo(dir, busy, "-quality 90", "good.jpg");
    }
    static std::string s_png;
    static std::string s_jpg;
};
std::string Refusals::s_png;
std::string Refusals::s_jpg;

TEST_P(Refusals, WithFalseAndOneLogLine) {
    const RefusalCase& c = GetParam();
    ASSERT_NE(s_png.find("IDAT"), std::string::npos);
    ASSERT_NE(sofAt(s_jpg), std::string::npos);
    ASSERT_GT(s_jpg.size() - sosAt(s_jpg), 500u);
    const std::string file = c.make(s_png, s_jpg);

    LogCapture log;
    Decoded d;
    d.width = d.height = 7;
    d.pixels.assign(3, 1);
    std::unique_ptr<unsigned char[]> block(new unsigned char[file.size() + (file.empty() ? 1 : 0)]);
    std::memcpy(block.get(), file.data(), file.size());
    EXPECT_FALSE(DecodePicture(block.get(), file.size(), d.width, d.height, d.pixels));
    EXPECT_EQ(d.width, 0u);
    EXPECT_EQ(d.height, 0u);
    EXPECT_TRUE(d.pixels.empty());
    const std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind(c.logLine, 0), 0u) << lines[0];
}

const char* const kNotAPicture = "DecodePicture. Not a PNG, JPEG or JNG picture";
const char* const kDamagedPng = "DecodePicture. Damaged PNG picture (";
const char* const kDamagedJpeg = "DecodePicture. Damaged JPEG picture (";

std::string cut(const std::string& file, size_t length) { return file.substr(0, length); }

// The last byte of the first IDAT chunk's CRC changed.
std::string withIdatCrcFlipped(const std::string& png) {
    const size_t at = idatAt(png);
    const size_t length = readBe32(png, at - 4);
    std::string bad = png;
    bad[at + 4 + length + 3] = static_cast<char>(bad[at + 4 + length + 3] ^ 0x01);
    return bad;
}

std::string withJpegSize(const std::string& jpg, const std::string& heightAndWidth) {
    std::string bad = jpg;
    bad.replace(sofAt(jpg) + 5, 4, heightAndWidth);
    return bad;
}

using Files = const std::string&;

INSTANTIATE_TEST_SUITE_P(
    PictureDecoder, Refusals,
    ::testing::Values(
        RefusalCase{"Empty", [](Files, Files) { return std::string(); }, kNotAPicture},
        RefusalCase{"Garbage", [](Files, Files) { return std::string("This is not a picture, just text."); },
                    kNotAPicture},
        RefusalCase{"ShortPngSignature", [](Files png, Files) { return cut(png, 7); }, kNotAPicture},
        RefusalCase{"PngSignatureOnly", [](Files png, Files) { return cut(png, 8); }, kDamagedPng},
        RefusalCase{"PngCutInHeader", [](Files png, Files) { return cut(png, 20); }, kDamagedPng},
        RefusalCase{"PngCutAfterHeader", [](Files png, Files) { return cut(png, 33); }, kDamagedPng},
        RefusalCase{"PngCutAtImageData", [](Files png, Files) { return cut(png, idatAt(png) + 10); }, kDamagedPng},
        RefusalCase{"PngCutInImageData", [](Files png, Files) { return cut(png, (idatAt(png) + png.size()) / 2); },
                    kDamagedPng},
        RefusalCase{"PngCutBeforeEnd", [](Files png, Files) { return cut(png, png.size() - 12); }, kDamagedPng},
        RefusalCase{"PngOneByteShort", [](Files png, Files) { return cut(png, png.size() - 1); }, kDamagedPng},
        RefusalCase{"PngImageDataBadCrc", [](Files png, Files) { return withIdatCrcFlipped(png); },
                    "DecodePicture. Damaged PNG picture (IDAT: CRC error)"},
        RefusalCase{"PngImageDataDamagedGoodCrc",
                    [](Files png, Files) {
                        std::string bad = png;
                        bad[idatAt(png) + 6] = static_cast<char>(bad[idatAt(png) + 6] ^ 0x55);
                        fixCrc(bad, idatAt(png));
                        return bad;
                    },
                    kDamagedPng},
        RefusalCase{"PngZeroWidth", [](Files, Files) { return headerOnlyPng(0, 4); }, kDamagedPng},
        RefusalCase{"PngHugeDeclaredSize", [](Files, Files) { return headerOnlyPng(100000, 100000); },
                    "DecodePicture. Picture too large (100000 x 100000)"},
        RefusalCase{"PngLargestDeclaredSize", [](Files, Files) { return headerOnlyPng(0x7FFFFFFFu, 0x7FFFFFFFu); },
                    "DecodePicture. Picture too large (2147483647 x 2147483647)"},
        RefusalCase{"JpegSignatureOnly", [](Files, Files jpg) { return cut(jpg, 3); }, kDamagedJpeg},
        RefusalCase{"JpegStartThenGarbage", [](Files, Files jpg) { return cut(jpg, 3) + std::string(200, 'Z'); },
                    kDamagedJpeg},
        RefusalCase{"JpegCutInHeaders", [](Files, Files jpg) { return cut(jpg, 20); }, kDamagedJpeg},
        RefusalCase{"JpegCutAfterFrameHeader", [](Files, Files jpg) { return cut(jpg, sofAt(jpg) + 12); },
                    kDamagedJpeg},
        RefusalCase{"JpegCutAfterScanHeader", [](Files, Files jpg) { return cut(jpg, sosAt(jpg) + 14); }, kDamagedJpeg},
        RefusalCase{"JpegCutInScan", [](Files, Files jpg) { return cut(jpg, (sosAt(jpg) + jpg.size()) / 2); },
                    kDamagedJpeg},
        RefusalCase{"JpegCutNearEnd", [](Files, Files jpg) { return cut(jpg, jpg.size() - 30); }, kDamagedJpeg},
        RefusalCase{"JpegWithoutEndMarker", [](Files, Files jpg) { return cut(jpg, jpg.size() - 2); }, kDamagedJpeg},
        RefusalCase{"JpegHugeDeclaredSize",
                    [](Files, Files jpg) { return withJpegSize(jpg, std::string("\x75\x30\x4E\x20", 4)); },
                    "DecodePicture. Picture too large (20000 x 30000)"},
        RefusalCase{"JpegZeroWidth",
                    [](Files, Files jpg) { return withJpegSize(jpg, std::string("\x00\x10\x00\x00", 4)); },
                    kDamagedJpeg}));

// Bytes that belong to no segment, put before a marker, are stepped over
// with a warning that costs no pixel: the picture loads as the file without
// them does, with one log line. Data lost to a cut still fails the load.
TEST(PictureDecoder, JpegWithStrayBytesBeforeAMarkerLoadsWithOneLogLine) {
    TempDir dir;
    const Source busy = makeSource(48, 48, [](uint32_t x, uint32_t y) {
        return argb(255, (x * 37 + y * 11) & 255, (x * y * 5) & 255, (x ^ y) * 5);
    });
    const std::string good = convertTo(dir, busy, "-quality 90", "good.jpg");
    const Decoded clean = decode(good);
    ASSERT_TRUE(clean.ok);

    const struct {
        const char* name;
        size_t at;  // where the marker begins
        const char* marker;
    } cases[] = {
        {"before the quantisation tables", good.find("\xFF\xDB"), "0xdb"},
        {"before the frame header", sofAt(good), "0xc0"},
        {"before the Huffman tables", good.find("\xFF\xC4"), "0xc4"},
        {"before the scan", sosAt(good), "0xda"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.at, std::string::npos);
        std::string file = good;
        file.insert(c.at, "\x12\x34\x56");

        LogCapture log;
        const Decoded d = decode(file);
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.width, clean.width);
        EXPECT_EQ(d.height, clean.height);
        EXPECT_EQ(d.pixels, clean.pixels);
        EXPECT_EQ(log.lines(),
                  std::vector<std::string>{std::string("DecodePicture. Warning in JPEG picture (Corrupt JPEG data: 3 "
                                                       "extraneous bytes before marker ") +
                                           c.marker + ")"});

        log.clear();
        EXPECT_FALSE(decode(file.substr(0, (sosAt(file) + file.size()) / 2)).ok);
        const std::vector<std::string> lines = log.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind(kDamagedJpeg, 0), 0u) << lines[0];
    }
}

TEST(PictureDecoder, NullDataIsRefused) {
    LogCapture log;
    uint32_t w = 1, h = 1;
    std::vector<uint32_t> pixels;
    EXPECT_FALSE(DecodePicture(nullptr, 100, w, h, pixels));
    EXPECT_TRUE(log.contains("DecodePicture. Not a PNG, JPEG or JNG picture"));
}

}  // namespace

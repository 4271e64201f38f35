#include "device/IDirect3DTexture8.h"

#include <string>
#include <vector>

#include "device/DeviceFixture.h"
#include "support/TestSupport.h"

using namespace device_test;
using vorn_test::LogCapture;
using vorn_test::TempDir;

namespace {

// An RGBA PNG file of known pixels (0xAARRGGBB, rows top down): written as a
// PAM file and converted by ImageMagick.
std::string pngOf(const std::vector<uint32_t>& pixels, int width, int height) {
    std::string pam = "P7\nWIDTH " + std::to_string(width) + "\nHEIGHT " + std::to_string(height) +
                      "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    for (uint32_t c : pixels) {
        pam += static_cast<char>((c >> 16) & 255);
        pam += static_cast<char>((c >> 8) & 255);
        pam += static_cast<char>(c & 255);
        pam += static_cast<char>(c >> 24);
    }
    TempDir dir;
    dir.write("in.pam", pam);
    vorn_test::run(dir.path(), "convert in.pam PNG32:out.png");
    return vorn_test::readFile(dir / "out.png");
}

class IDirect3DTexture8Test : public SpriteFixture {
protected:
    // The texture drawn 8 times its size at (8, 8).
    Frame drawScaled(IDirect3DTexture8* texture) {
        clear(0xFF000000);
        const D3DXVECTOR2 scaling(8, 8);
        const D3DXVECTOR2 at(8, 8);
        EXPECT_EQ(sprite->Draw(texture, nullptr, &scaling, nullptr, 0, &at, 0xFFFFFFFF), 0);
        sprite->End();
        return Frame();
    }
    // The middle of texel (x, y) of a texture drawn by drawScaled.
    static Rgb texel(const Frame& frame, int x, int y) { return frame.at(2 * (12 + 8 * x), 2 * (12 + 8 * y)); }
    Rgb drawn(IDirect3DTexture8* texture) { return texel(drawScaled(texture), 0, 0); }
};

TEST_F(IDirect3DTexture8Test, LockRectHandsOutTheCopyOrTheCornerOfAnArea) {
    IDirect3DTexture8* made = nullptr;
    ASSERT_EQ(D3DXCreateTexture(device, 16, 8, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, &made), 0);
    const Held<IDirect3DTexture8> texture(made);
    D3DSURFACE_DESC desc{};
    ASSERT_EQ(texture->GetLevelDesc(0, &desc), 0);
    EXPECT_EQ(desc.Width, 16u);
    EXPECT_EQ(desc.Height, 8u);
    EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
    EXPECT_EQ(desc.Size, 16u * 8u * 4u);
    EXPECT_EQ(desc.Format, D3DFMT_UNKNOWN) << "every texture is stored as 32-bit words";
    EXPECT_EQ(texture->GetLevelDesc(1, &desc), -1);

    D3DLOCKED_RECT whole{};
    ASSERT_EQ(texture->LockRect(0, &whole, nullptr, D3DLOCK_READONLY), 0);
    EXPECT_EQ(whole.Pitch, 64);
    D3DLOCKED_RECT part{};
    const RECT area{3, 2, 10, 6};
    ASSERT_EQ(texture->LockRect(0, &part, &area, 0), 0);
    EXPECT_EQ(static_cast<BYTE*>(part.pBits) - static_cast<BYTE*>(whole.pBits), 2 * 64 + 12);

    LogCapture log;
    D3DLOCKED_RECT other{};
    ASSERT_EQ(texture->LockRect(1, &other, nullptr, 0), 0);
    EXPECT_EQ(other.pBits, whole.pBits) << "level 0 all the same";
    EXPECT_TRUE(log.contains("IDirect3DTexture8::LockRect(). Unsupported level 1"));

    // A corner outside the picture hands out nothing.
    const RECT outside{16, 0, 20, 4};
    const RECT negative{0, -1, 4, 4};
    EXPECT_EQ(texture->LockRect(0, &other, &outside, 0), -1);
    EXPECT_EQ(other.pBits, nullptr);
    EXPECT_EQ(texture->LockRect(0, &other, &negative, 0), -1);
}

TEST_F(IDirect3DTexture8Test, AChangedCopyIsDrawnAfterUnlock) {
    auto texture = makeTexture(4, 4, [](UINT, UINT) { return 0xFFFF0000u; });
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(near(drawn(texture.get()), 255, 0, 0));

    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), 0);
    for (int i = 0; i < 16; ++i) static_cast<uint32_t*>(locked.pBits)[i] = 0xFF0000FF;
    ASSERT_EQ(texture->UnlockRect(0), 0);
    EXPECT_TRUE(texture->isDirty());
    EXPECT_TRUE(near(drawn(texture.get()), 0, 0, 255));
    EXPECT_FALSE(texture->isDirty());
}

TEST_F(IDirect3DTexture8Test, AReadOnlyLockLeavesTheTextureAsItIsOnTheCard) {
    auto texture = makeTexture(4, 4, [](UINT, UINT) { return 0xFFFF0000u; });
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(near(drawn(texture.get()), 255, 0, 0));
    ASSERT_FALSE(texture->isDirty());

    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), 0);
    EXPECT_EQ(static_cast<const uint32_t*>(locked.pBits)[5], 0xFFFF0000u);
    ASSERT_EQ(texture->UnlockRect(0), 0);
    EXPECT_FALSE(texture->isDirty());

    // A writing lock taken while a read-only one is open marks the copy
    // changed by the time both are unlocked.
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), 0);
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), 0);
    for (int i = 0; i < 16; ++i) static_cast<uint32_t*>(locked.pBits)[i] = 0xFF00FF00u;
    ASSERT_EQ(texture->UnlockRect(0), 0);
    ASSERT_EQ(texture->UnlockRect(0), 0);
    EXPECT_TRUE(texture->isDirty());
    EXPECT_TRUE(near(drawn(texture.get()), 0, 255, 0));
}

// A texture made empty gets its image with its first draw, so filling it
// first costs one upload, and drawing it again none.
TEST_F(IDirect3DTexture8Test, AnEmptyTextureFilledBeforeItsFirstDrawIsUploadedOnce) {
    IDirect3DTexture8::resetUploadCounts();
    auto texture = makeTexture(4, 4, [](UINT, UINT) { return 0xFFFF0000u; });
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(IDirect3DTexture8::uploadCount(), 0u) << "nothing before it is drawn";
    EXPECT_TRUE(texture->isDirty());
    EXPECT_TRUE(near(drawn(texture.get()), 255, 0, 0));
    EXPECT_TRUE(near(drawn(texture.get()), 255, 0, 0));
    EXPECT_EQ(IDirect3DTexture8::uploadCount(), 1u);
    EXPECT_EQ(IDirect3DTexture8::uploadedTexelCount(), 16u);
}

// A change goes into the image the texture has: the rows from the top of
// the writing lock's area down, the whole picture after a lock without one.
TEST_F(IDirect3DTexture8Test, AChangeUploadsTheRowsFromTheTopOfTheLockedAreaDown) {
    auto texture = makeTexture(4, 4, [](UINT, UINT) { return 0xFFFF0000u; });
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(near(drawn(texture.get()), 255, 0, 0));

    // Row 0 written behind a read-only lock is not marked, so it stays red
    // on the card until something uploads it.
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), 0);
    for (int x = 0; x < 4; ++x) static_cast<uint32_t*>(locked.pBits)[x] = 0xFF00FF00u;
    ASSERT_EQ(texture->UnlockRect(0), 0);
    // Texels (1, 2) - (2, 3) written through a lock of their area.
    const RECT area{1, 2, 3, 4};
    ASSERT_EQ(texture->LockRect(0, &locked, &area, 0), 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) static_cast<uint32_t*>(locked.pBits)[y * (locked.Pitch / 4) + x] = 0xFF0000FFu;
    ASSERT_EQ(texture->UnlockRect(0), 0);

    IDirect3DTexture8::resetUploadCounts();
    Frame frame = drawScaled(texture.get());
    EXPECT_EQ(IDirect3DTexture8::uploadCount(), 1u);
    EXPECT_EQ(IDirect3DTexture8::uploadedTexelCount(), 8u) << "rows 2 and 3";
    // Linear filtering mixes a little of the neighbours in.
    EXPECT_TRUE(near(texel(frame, 1, 2), 0, 0, 255, 12));
    EXPECT_TRUE(near(texel(frame, 0, 2), 255, 0, 0, 12));
    EXPECT_TRUE(near(texel(frame, 0, 0), 255, 0, 0, 12)) << "row 0 was not sent";

    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), 0);
    ASSERT_EQ(texture->UnlockRect(0), 0);
    IDirect3DTexture8::resetUploadCounts();
    frame = drawScaled(texture.get());
    EXPECT_EQ(IDirect3DTexture8::uploadedTexelCount(), 16u);
    EXPECT_TRUE(near(texel(frame, 0, 0), 0, 255, 0, 12));
    EXPECT_TRUE(near(texel(frame, 2, 3), 0, 0, 255, 12));
}

TEST_F(IDirect3DTexture8Test, UpdateTextureGivesTheDestinationTheSourcesPicture) {
    auto destination = makeTexture(4, 4, [](UINT, UINT) { return 0xFFFF0000u; });
    auto source = makeTexture(4, 4, [](UINT, UINT) { return 0xFF00FF00u; });
    ASSERT_NE(destination, nullptr);
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(near(drawn(destination.get()), 255, 0, 0));
    ASSERT_EQ(device->UpdateTexture(source.get(), destination.get()), 0);
    EXPECT_TRUE(near(drawn(destination.get()), 0, 255, 0));
    EXPECT_EQ(destination->pixels()[0], 0xFFFF0000u) << "the destination's copy stays";
    // Without a source the destination's own picture comes back, whole.
    ASSERT_EQ(device->UpdateTexture(nullptr, destination.get()), 0);
    EXPECT_TRUE(near(drawn(destination.get()), 255, 0, 0));
    EXPECT_EQ(device->UpdateTexture(source.get(), nullptr), -1);

    // A texture made and not written yet keeps the source's picture: its
    // unwritten copy has nothing to bring back when it is drawn.
    IDirect3DTexture8* made = nullptr;
    ASSERT_EQ(D3DXCreateTexture(device, 4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &made), 0);
    const Held<IDirect3DTexture8> fresh(made);
    ASSERT_EQ(device->UpdateTexture(source.get(), fresh.get()), 0);
    EXPECT_TRUE(near(drawn(fresh.get()), 0, 255, 0));
}

TEST_F(IDirect3DTexture8Test, PictureFilesBecomeTexturesOfTheirNaturalSize) {
    const std::vector<uint32_t> pixels = {0xFFFF0000, 0x8000FF00, 0x000000FF, 0xFF102030, 0x40FFFFFF, 0xFF000000};
    const std::string png = pngOf(pixels, 3, 2);

    IDirect3DTexture8* made = nullptr;
    D3DXIMAGE_INFO info{};
    ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(device, png.data(), static_cast<UINT>(png.size()), 0, 0, 1, 0,
                                                  D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, 0, 0, 0, &info, nullptr, &made),
              0);
    const Held<IDirect3DTexture8> texture(made);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(info.Width, 3u);
    EXPECT_EQ(info.Height, 2u);
    EXPECT_EQ(info.Depth, 32u);
    EXPECT_EQ(info.MipLevels, 0u);
    EXPECT_EQ(info.Format, D3DFMT_A8R8G8B8);
    EXPECT_EQ(info.ResourceType, D3DRTYPE_TEXTURE);
    EXPECT_EQ(texture->width(), 3u);
    EXPECT_EQ(texture->height(), 2u);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), 0);
    const auto* words = static_cast<const uint32_t*>(locked.pBits);
    EXPECT_EQ(std::vector<uint32_t>(words, words + 6), pixels);
    texture->UnlockRect(0);
    // Drawn over black, each texel blended by its own alpha (linear
    // filtering mixes a little of the neighbours in).
    const Frame frame = drawScaled(texture.get());
    EXPECT_TRUE(near(texel(frame, 0, 0), 255, 0, 0, 24));
    EXPECT_TRUE(near(texel(frame, 0, 1), 0x10, 0x20, 0x30, 24));
    EXPECT_TRUE(near(texel(frame, 1, 0), 0, 128, 0, 24));
}

// A decoded picture is only drawn, mostly: OpenGL's image is then its only
// picture. The first read brings the copy back from OpenGL, exact, and it
// stays for later reads; a copy to another texture lends the picture
// without keeping one.
TEST_F(IDirect3DTexture8Test, DecodedPicturesKeepACopyOnlyOnceTheirPixelsAreRead) {
    const std::vector<uint32_t> pixels = {0xFFFF0000, 0x8000FF00, 0x000000FF, 0xFF102030};
    const std::string png = pngOf(pixels, 2, 2);
    auto decode = [&] {
        IDirect3DTexture8* made = nullptr;
        EXPECT_EQ(D3DXCreateTextureFromFileInMemoryEx(device, png.data(), static_cast<UINT>(png.size()), 0, 0, 1, 0,
                                                      D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, 0, 0, 0, nullptr, nullptr,
                                                      &made),
                  0);
        return Held<IDirect3DTexture8>(made);
    };

    // What the picture looks like drawn from a texture that keeps its copy.
    const auto kept = makeTexture(2, 2, [&](UINT x, UINT y) { return pixels[2 * y + x]; });
    ASSERT_NE(kept, nullptr);
    const Rgb looks = drawn(kept.get());
    ASSERT_TRUE(near(looks, 228, 8, 8, 24));

    const Held<IDirect3DTexture8> drawnOnly = decode();
    ASSERT_NE(drawnOnly, nullptr);
    EXPECT_FALSE(drawnOnly->hasCopy());
    IDirect3DTexture8::resetUploadCounts();
    EXPECT_TRUE(near(drawn(drawnOnly.get()), looks.r, looks.g, looks.b, 0)) << "drawn from OpenGL's image";
    EXPECT_EQ(IDirect3DTexture8::uploadCount(), 0u);
    EXPECT_FALSE(drawnOnly->hasCopy());

    // Read through a read-only lock, as hit tests read.
    const Held<IDirect3DTexture8> read = decode();
    ASSERT_NE(read, nullptr);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(read->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), 0);
    const auto* words = static_cast<const uint32_t*>(locked.pBits);
    EXPECT_EQ(std::vector<uint32_t>(words, words + 4), pixels);
    read->UnlockRect(0);
    EXPECT_TRUE(read->hasCopy());
    EXPECT_EQ(read->pixels(), words) << "the copy stays";
    EXPECT_TRUE(near(drawn(read.get()), looks.r, looks.g, looks.b, 0));

    // Written: the change is drawn, from the kept copy.
    ASSERT_EQ(read->LockRect(0, &locked, nullptr, 0), 0);
    static_cast<uint32_t*>(locked.pBits)[0] = 0xFF0000FF;
    read->UnlockRect(0);
    EXPECT_TRUE(near(drawn(read.get()), 8, 8, 228, 24));

    // Lent to another texture.
    const Held<IDirect3DTexture8> source = decode();
    auto destination = makeTexture(2, 2, [](UINT, UINT) { return 0xFF00FF00u; });
    ASSERT_NE(source, nullptr);
    ASSERT_NE(destination, nullptr);
    EXPECT_TRUE(near(drawn(destination.get()), 0, 255, 0));
    ASSERT_EQ(device->UpdateTexture(source.get(), destination.get()), 0);
    EXPECT_TRUE(near(drawn(destination.get()), looks.r, looks.g, looks.b, 0));
    EXPECT_FALSE(source->hasCopy());
}

TEST_F(IDirect3DTexture8Test, UndecodableDataGivesNoTexture) {
    const std::string garbage = "this is not a picture at all";
    const std::string truncatedPng("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    for (const std::string& data : {garbage, truncatedPng}) {
        IDirect3DTexture8* texture = reinterpret_cast<IDirect3DTexture8*>(this);
        EXPECT_EQ(
            D3DXCreateTextureFromFileInMemoryEx(device, data.data(), static_cast<UINT>(data.size()), 0, 0, 1, 0,
                                                D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, 0, 0, 0, nullptr, nullptr, &texture),
            -1);
        EXPECT_EQ(texture, nullptr);
    }
}

TEST_F(IDirect3DTexture8Test, TexturesMayOutliveTheDevicesOwner) {
    auto texture = makeTexture(4, 4, [](UINT, UINT) { return 0xFFFFFFFFu; });
    ASSERT_NE(texture, nullptr);
    sprite->Release();
    sprite = nullptr;
    device->Release();
    device = nullptr;
    // The device object stays until its last texture goes; the sanitizers
    // see any use after free or anything left over.
    EXPECT_EQ(texture.release()->Release(), 0);
}

}  // namespace

// A decoded picture knows whether all of it is opaque, which lets what
// lies beneath it go undrawn: one pixel of alpha 254 makes it not; a
// writing lock, a copied picture or a texture made empty are not known to
// be, unless the writer marks what it wrote opaque.
TEST_F(IDirect3DTexture8Test, ADecodedPictureTellsWhetherEveryPixelIsOpaque) {
    const struct {
        std::vector<uint32_t> pixels;
        bool opaque;
    } cases[] = {{{0xFFFF0000, 0xFF00FF00, 0xFF000000, 0xFFFFFFFF}, true},
                 {{0xFFFF0000, 0xFF00FF00, 0xFE000000, 0xFFFFFFFF}, false},
                 {{0x00000000, 0x00000000, 0x00000000, 0x00000000}, false}};
    for (const auto& c : cases) {
        const std::string png = pngOf(c.pixels, 2, 2);
        IDirect3DTexture8* made = nullptr;
        ASSERT_EQ(
            D3DXCreateTextureFromFileInMemoryEx(device, png.data(), static_cast<UINT>(png.size()), 0, 0, 1, 0,
                                                D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, 0, 0, 0, nullptr, nullptr, &made),
            0);
        const Held<IDirect3DTexture8> texture(made);
        EXPECT_EQ(texture->isOpaque(), c.opaque) << std::hex << c.pixels[2];
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), 0);
        texture->UnlockRect(0);
        EXPECT_EQ(texture->isOpaque(), c.opaque) << "a read changes nothing";
        ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), 0);
        texture->UnlockRect(0);
        EXPECT_FALSE(texture->isOpaque()) << "written, whatever was written";
    }
    const std::string png = pngOf({0xFFFF0000, 0xFF00FF00, 0xFF000000, 0xFFFFFFFF}, 2, 2);
    IDirect3DTexture8* decoded = nullptr;
    ASSERT_EQ(
        D3DXCreateTextureFromFileInMemoryEx(device, png.data(), static_cast<UINT>(png.size()), 0, 0, 1, 0,
                                            D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, 0, 0, 0, nullptr, nullptr, &decoded),
        0);
    const Held<IDirect3DTexture8> opaque(decoded);
    ASSERT_TRUE(opaque->isOpaque());
    const auto empty = makeTexture(2, 2, [](UINT, UINT) { return 0xFFFFFFFFu; });
    EXPECT_FALSE(empty->isOpaque()) << "made empty, then written";
    ASSERT_EQ(device->UpdateTexture(empty.get(), opaque.get()), 0);
    EXPECT_FALSE(opaque->isOpaque()) << "given another's picture";
    // Its writer vouches for what it wrote, until the next writing lock.
    empty->markOpaque();
    EXPECT_TRUE(empty->isOpaque()) << "marked by its writer";
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(empty->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), 0);
    empty->UnlockRect(0);
    EXPECT_TRUE(empty->isOpaque()) << "marked, then read";
    ASSERT_EQ(empty->LockRect(0, &locked, nullptr, 0), 0);
    empty->UnlockRect(0);
    EXPECT_FALSE(empty->isOpaque()) << "marked, then written";
}

#pragma once

#include <atomic>
#include <vector>

#include "device/d3d8types.h"
#include "platform/MacPictureRect.h"
#include "vorn/kernel/aCriticalSection.h"

class IDirect3DTexture8;
class IDirect3DVertexBuffer8;
class IDirect3DIndexBuffer8;
class ID3DXSprite;

// The drawing device: the subset of a Direct3D 8 device that the engine
// uses, on the OpenGL context of the game window. All
// drawing is 2D: the projection maps the logical screen (the back-buffer
// size of Reset) onto the picture rectangle of the window (MacFitPicture:
// the largest size that keeps the screen's shape, centred, black bars
// around it), y growing downwards; textures are 2D textures of any size,
// addressed by normalised coordinates. The device follows the window's size as it changes.
//
// Results: 0 success, a negative number failure. Calls the device cannot
// honour because the caller asked for something unsupported (a render state
// it does not know, a texture stage or stream other than 0) are logged as
// one line and the call goes on.
//
// The methods are virtual so that a stand-in (for example one that records
// the states it is sent) can take the place of the real device; a stand-in
// made with the default constructor touches no OpenGL until Reset.
class IDirect3DDevice8 {
public:
    IDirect3DDevice8();
    virtual ~IDirect3DDevice8();
    IDirect3DDevice8(const IDirect3DDevice8&) = delete;
    IDirect3DDevice8& operator=(const IDirect3DDevice8&) = delete;

    // Prepares drawing into the parameters' window (or the previous one when
    // they name none) at the window's present size: shrinks a windowed back
    // buffer that is larger than the desktop (writing the new size back),
    // makes the window's context current, clears it once and sets up the
    // OpenGL state and the projection of the requested logical size (or the
    // window's size when either requested value is 0). Switching the window
    // into or out of full screen (MacSetWindowFullscreen) and sizing it are
    // the caller's, before Reset. The context belongs to the window, so
    // textures survive. -1 without parameters, -2 without a window.
    virtual HRESULT Reset(D3DPRESENT_PARAMETERS* parameters);

    // Clears whole buffers (the rectangles are not used; the viewport's
    // scissor box still applies): D3DCLEAR_TARGET to `colour` (0xAARRGGBB),
    // D3DCLEAR_ZBUFFER to `z`, D3DCLEAR_STENCIL to `stencil`.
    virtual HRESULT Clear(DWORD count, const RECT* rects, DWORD flags, D3DCOLOR colour, float z, DWORD stencil);
    // Takes up a new window size and clears the bars beside the picture.
    virtual HRESULT BeginScene();
    virtual HRESULT EndScene() { return D3D_OK; }
    // Swaps the window's buffers; the arguments are not used.
    virtual HRESULT Present(const RECT* source, const RECT* destination, HWND window, const void* dirtyRegion);

    // Render states honoured: ZENABLE, ZWRITEENABLE (with no effect on a
    // window without a depth buffer, as the platform's are), ALPHATESTENABLE,
    // SRCBLEND and DESTBLEND (ONE, SRCALPHA, INVSRCALPHA, DESTCOLOR; other
    // factors keep the previous one), CULLMODE (NONE), ALPHAREF, ALPHAFUNC
    // (GREATER), DITHERENABLE, ALPHABLENDENABLE, STENCILENABLE, STENCILPASS
    // (REPLACE, KEEP), STENCILFUNC (ALWAYS, LESS), STENCILREF, LIGHTING,
    // LOCALVIEWER, NORMALIZENORMALS, COLORWRITEENABLE. ZFUNC,
    // SPECULARENABLE, CLIPPING, COLORVERTEX, DIFFUSEMATERIALSOURCE,
    // POINTSIZE, POINTSPRITEENABLE, POINTSCALEENABLE and BLENDOP are accepted
    // without effect; anything else is logged. Always 0.
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value);
    // COLOROP and ALPHAOP (DISABLE, SELECTARG2, MODULATE, BLENDTEXTUREALPHA;
    // other operations are ignored) on the arguments recorded by COLORARG1/2
    // and ALPHAARG1/2 (DIFFUSE, CURRENT, TEXTURE, TFACTOR); ADDRESSU/V CLAMP.
    // The stage is not used. Takes no lock: the caller's context is current.
    virtual HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD value);
    // Confines all later drawing to the rectangle X, Y, Width, Height of the
    // logical screen (X and Y may be negative, read as signed), and never
    // beyond the picture.
    virtual HRESULT SetViewport(const D3DVIEWPORT8* viewport);
    // Stage 0 only. Null unbinds; otherwise binds the texture and uploads
    // its copy when it changed.
    virtual HRESULT SetTexture(DWORD stage, IDirect3DTexture8* texture);
    // Binds `destination` and gives it the source's copy (at the source's
    // size), or without a source its own copy. -1 without a destination or
    // when it has no OpenGL name.
    virtual HRESULT UpdateTexture(IDirect3DTexture8* source, IDirect3DTexture8* destination);

    // Buffers in memory. Vertex buffer: -1 when the object, -2 when the block
    // cannot be made. Index buffer: -1 without an out-pointer, -2 when the
    // object, -3 when the block cannot be made; entries are 16-bit for
    // D3DFMT_INDEX16, else 32-bit.
    virtual HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD vertexFormat, D3DPOOL pool,
                                       IDirect3DVertexBuffer8** buffer);
    virtual HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                      IDirect3DIndexBuffer8** buffer);
    // Stream 0 only (another is logged; the buffer is recorded all the same).
    virtual HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride);
    // The D3DFVF_ bits of the vertices drawn next: XYZRHW or XYZ, NORMAL,
    // DIFFUSE, SPECULAR, TEX1, laid out in that order.
    virtual HRESULT SetVertexShader(DWORD vertexFormat);
    virtual HRESULT SetIndices(IDirect3DIndexBuffer8* indices, UINT baseVertexIndex);

    // Both draw calls hand the vertices to OpenGL as client-side arrays read
    // where they lie, in one call; afterwards the current colour, normal and
    // texture coordinates are those of the last vertex, as if each had been
    // sent on its own. Vertices OpenGL cannot read in place (with a specular
    // colour, without a position, misaligned, or coloured where the context
    // has no BGRA colour arrays) are sent one by one.

    // Draws `primitiveCount` primitives from memory; each vertex's size
    // follows the vertex format (the stride is not used). -1 for a primitive
    // type other than 1..6 (before anything is touched) or without data.
    virtual HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride);
    // Draws from the stream source through the index buffer. -1 for a
    // primitive type other than 1..6, without a stream source or index
    // buffer (all before any lock is taken), or when an index or a vertex
    // lies beyond its buffer (logged). Minimum index and vertex count are
    // not used.
    virtual HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT vertexCount, UINT startIndex,
                                         UINT primitiveCount);

    // Drops the owner's reference. The object itself stays until the
    // textures and sprites made with it are released too; those then free
    // only their memory (their OpenGL names go with the window's context).
    virtual HRESULT Release();

    // Draw submissions (begin/end pairs) made so far by every device and
    // sprite batch, for measuring.
    static unsigned long drawCallCount() { return s_drawCalls; }
    static void resetDrawCallCount() { s_drawCalls = 0; }
    static void countDrawCall() { ++s_drawCalls; }

    // Sprites drawn one after another are gathered and drawn together. Every
    // call that changes OpenGL state or draws first draws what is gathered,
    // so the result is as if each had been drawn at once; code that draws
    // with OpenGL directly calls flushPending first. A batch holds
    // g_critical_region while it gathers, so another thread's call waits
    // until the batch is drawn (flushPending takes the region itself).
    void setPendingBatch(ID3DXSprite* batch) { m_pendingBatch.store(batch, std::memory_order_relaxed); }
    ID3DXSprite* pendingBatch() const { return m_pendingBatch.load(std::memory_order_relaxed); }
    void flushPending();

    // --- For the textures and the sprite batch of this layer ---

    // The one lock around everything that touches OpenGL, shared by all
    // devices; the thread that holds it may enter again.
    static aCriticalSection g_critical_region;

    // Holds g_critical_region and makes the device's context current.
    class Scope {
    public:
        explicit Scope(const IDirect3DDevice8* device);
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        aCriticalSection::Mutex m_lock;
    };

    void makeCurrent() const;
    // The sprite batch's shader program, which multiplies the texture by the
    // vertex colour, when that is what stage 0 does now (the default); 0
    // when the context has no shaders (the batch then draws through the
    // fixed-function state) or stage 0 is set to combine otherwise.
    unsigned spriteProgram() const { return m_colourModulates && m_alphaModulates ? m_spriteProgram : 0; }
    // The program for sprites tinted white: the texture alone, the same
    // picture without the multiplication (which keeps the rasteriser from
    // copying an opaque picture drawn 1:1 as it is); 0 where spriteProgram
    // is.
    unsigned plainProgram() const { return m_colourModulates && m_alphaModulates ? m_plainProgram : 0; }
    // Makes the program current (0: the fixed-function state); only called
    // with a program spriteProgram or plainProgram gave.
    void useProgram(unsigned program) const;
    // Counted references of the textures and sprites made with the device.
    void addReference() { ++m_references; }
    void dropReference();
    // False once the owner has released the device.
    bool inUse() const { return !m_ownerReleased; }

    HWND window() const { return m_window; }
    // The logical screen of the projection, the window's size in pixels and
    // where in the window the logical screen is drawn.
    UINT logicalWidth() const { return m_logicalWidth; }
    UINT logicalHeight() const { return m_logicalHeight; }
    int portWidth() const { return m_portWidth; }
    int portHeight() const { return m_portHeight; }
    const MacPictureRect& picture() const { return m_picture; }

    // A scripted run needs the pixels of a few frames only, and rasterizing
    // every frame in software is most of what such a run costs. While blind,
    // the device takes every state, texture and draw as usual, but its
    // scissor box is empty, so nothing reaches the pixels, and Present
    // shows nothing: what the game does stays the same, only unseen.
    void setBlind(bool blind);
    bool blind() const { return m_blind; }

private:
    static inline unsigned long s_drawCalls = 0;
    std::atomic<ID3DXSprite*> m_pendingBatch{nullptr};

    // The scissor box in window pixels for the recorded viewport.
    void applyScissor();
    // Places the picture in the window and points OpenGL's viewport at it.
    void fitPicture();
    // Takes up the window's present size when the window system changed it.
    void followWindowSize();
    // Clears the parts of the window beside the picture to black.
    void clearBars();
    // The scissor state of the recorded viewport, or the empty box while blind.
    void restoreScissor();
    // Builds the sprite program in the current context; logged and left 0
    // when the context cannot.
    void makeSpriteProgram();

    D3DVIEWPORT8 m_viewport{};
    bool m_viewportSet = false;
    bool m_blind = false;
    MacPictureRect m_picture{};
    IDirect3DVertexBuffer8* m_streamSource = nullptr;
    UINT m_streamStride = 0;
    DWORD m_vertexFormat = 0;
    IDirect3DIndexBuffer8* m_indices = nullptr;
    UINT m_baseVertexIndex = 0;
    HWND m_window = nullptr;
    UINT m_width = 0;
    UINT m_height = 0;
    int m_portWidth = 0;
    int m_portHeight = 0;
    UINT m_logicalWidth = 0;
    UINT m_logicalHeight = 0;

    // OpenGL enumerants and values, recorded so that a state sent alone can
    // be combined with the others of its OpenGL call.
    unsigned m_stencilFail = 0;
    unsigned m_stencilDepthFail = 0;
    unsigned m_stencilPass = 0;
    unsigned m_stencilFunc = 0;
    int m_stencilRef = 0;
    unsigned m_stencilMask = 0;
    unsigned m_srcBlend;
    unsigned m_destBlend;
    unsigned m_alphaFunc;
    float m_alphaRef = 0;
    unsigned m_colorArg1;
    unsigned m_colorArg2;
    unsigned m_alphaArg1;
    unsigned m_alphaArg2;

    unsigned m_textureTarget;
    // Whether stage 0's colour and alpha multiply the texture by the vertex
    // colour, as a new context does until SetTextureStageState changes it.
    bool m_colourModulates = true;
    bool m_alphaModulates = true;
    unsigned m_spriteProgram = 0;
    unsigned m_plainProgram = 0;
    // The window whose context holds the program.
    HWND m_programWindow = nullptr;
    void (*m_useProgram)(unsigned) = nullptr;
    // The context reads colour arrays in BGRA order (checked at Reset).
    bool m_bgraColourArrays = false;

    int m_references = 1;
    bool m_ownerReleased = false;
};

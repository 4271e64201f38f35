/*
 * Implements the device on OpenGL. Calls that change state or draw first draw any gathered sprite
 * batch (flushPending), then take the shared lock and make the window's context current through
 * Scope. Reset binds the device to a window, sizes the logical screen, fits the picture into the
 * window with bars, sets the projection and default state, and builds the sprite programs for a
 * new context. Blend, alpha-test, stencil and combiner settings are kept in fields as well as in
 * OpenGL, so a partial change (one blend factor, one combiner argument) can be rebuilt from the
 * rest. Draw calls turn the vertex-format bits into a Layout and send vertices either as client
 * arrays read in place or one by one between glBegin and glEnd, while viewports become scissor
 * boxes scaled from logical to window pixels.
 */
#include "device/IDirect3DDevice8.h"

#include "device/ID3DXSprite.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <new>

#include "device/IDirect3DIndexBuffer8.h"
#include "device/IDirect3DTexture8.h"
#include "device/IDirect3DVertexBuffer8.h"
#include "platform/MacWindow.h"
#include "vorn/kernel/aLog.h"

// One lock is shared by every device and sprite batch: Scope holds it while the context is
// current, and a sprite batch keeps it from its first Draw until the batch is drawn.
aCriticalSection IDirect3DDevice8::g_critical_region;

namespace {

// The OpenGL primitive of a Direct3D primitive type and how many vertices
// its first and each further primitive take.
struct Primitive {
    GLenum mode;
    UINT first;
    UINT further;
};

// Returns false for a type with no OpenGL counterpart, which the draw calls answer with -1.
bool primitiveOf(D3DPRIMITIVETYPE type, Primitive& out) {
    switch (type) {
        case D3DPT_POINTLIST: out = {GL_POINTS, 1, 1}; return true;
        case D3DPT_LINELIST: out = {GL_LINES, 2, 2}; return true;
        case D3DPT_LINESTRIP: out = {GL_LINE_STRIP, 2, 1}; return true;
        case D3DPT_TRIANGLELIST: out = {GL_TRIANGLES, 3, 3}; return true;
        case D3DPT_TRIANGLESTRIP: out = {GL_TRIANGLE_STRIP, 3, 1}; return true;
        case D3DPT_TRIANGLEFAN: out = {GL_TRIANGLE_FAN, 3, 1}; return true;
        default: return false;
    }
}

size_t vertexTotal(const Primitive& primitive, UINT count) {
    // A triangle strip of 4 primitives takes 3 + 3 x 1 = 6 vertices, and a triangle list of 4
    // takes 3 + 3 x 3 = 12; no primitives take none.
    return count == 0 ? 0 : primitive.first + static_cast<size_t>(count - 1) * primitive.further;
}

// Where the components of one vertex lie, from the vertex-format bits.
struct Layout {
    size_t position = 0;  // 16 (x, y, z, rhw), 12 (x, y, z) or 0 bytes
    bool normal = false;
    bool diffuse = false;
    bool specular = false;
    bool texture = false;
    // Bytes in one vertex; DrawPrimitiveUP steps through its data by this amount.
    size_t size = 0;
    // Byte offsets of the components after the position.
    size_t normalAt = 0;
    size_t diffuseAt = 0;
    size_t textureAt = 0;

    explicit Layout(DWORD format) {
        position = (format & D3DFVF_XYZRHW) != 0 ? 16 : (format & D3DFVF_XYZ) != 0 ? 12 : 0;
        normal = (format & D3DFVF_NORMAL) != 0;
        diffuse = (format & D3DFVF_DIFFUSE) != 0;
        specular = (format & D3DFVF_SPECULAR) != 0;
        texture = (format & D3DFVF_TEX1) != 0;
        // For XYZRHW, DIFFUSE and TEX1 this gives size 16 + 4 + 8 = 28, diffuseAt 16 and textureAt
        // 20. The specular colour sits between diffuse and texture and has no offset of its own.
        size = position + (normal ? 12 : 0) + (diffuse ? 4 : 0) + (specular ? 4 : 0) + (texture ? 8 : 0);
        normalAt = position;
        diffuseAt = normalAt + (normal ? 12 : 0);
        textureAt = diffuseAt + (diffuse ? 4 : 0) + (specular ? 4 : 0);
    }
};

template <typename T>
T readAt(const BYTE* at) {
    T value;
    // memcpy reads from any byte address, whatever the vertex data's alignment.
    std::memcpy(&value, at, sizeof value);
    return value;
}

// Sends one vertex between glBegin and glEnd: its components in layout
// order, the position last.
void sendVertex(const BYTE* vertex, const Layout& layout) {
    const BYTE* at = vertex + layout.position;
    if (layout.normal) {
        glNormal3f(readAt<float>(at), readAt<float>(at + 4), readAt<float>(at + 8));
        at += 12;
    }
    if (layout.diffuse) {
        const uint32_t colour = readAt<uint32_t>(at);
        glColor4ub(static_cast<GLubyte>(colour >> 16), static_cast<GLubyte>(colour >> 8), static_cast<GLubyte>(colour),
                   static_cast<GLubyte>(colour >> 24));
        at += 4;
    }
    if (layout.specular) {
        // Tested as a float: a negative zero counts as no specular colour.
        if (readAt<float>(at) != 0.0f) {
            // The four bytes are taken in memory order, each scaled to 0..1.
            const GLfloat specular[4] = {at[0] / 255.0f, at[1] / 255.0f, at[2] / 255.0f, at[3] / 255.0f};
            glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
        }
        at += 4;
    }
    if (layout.texture) glTexCoord2f(readAt<float>(at), readAt<float>(at + 4));
    // Position comes last because glVertex emits the vertex with the current attributes; a layout
    // without a position sets attributes only and emits nothing.
    if (layout.position == 16)
        glVertex4f(readAt<float>(vertex), readAt<float>(vertex + 4), readAt<float>(vertex + 8),
                   readAt<float>(vertex + 12));
    else if (layout.position == 12)
        glVertex3f(readAt<float>(vertex), readAt<float>(vertex + 4), readAt<float>(vertex + 8));
}

// Whether OpenGL can read vertices of this layout where they lie, `stride`
// bytes apart from `data`: a position to draw, no specular colour (it is a
// material, not an array), floats on 4-byte boundaries, and a diffuse colour
// only where the context reads BGRA colour arrays (`bgraColours`), whose
// byte order is the colour word's in memory.
bool readableInPlace(const Layout& layout, size_t stride, const void* data, bool bgraColours) {
    // On a little-endian machine the word 0xAARRGGBB lies in memory as B, G, R, A, which is the
    // order GL_BGRA reads.
    return std::endian::native == std::endian::little && layout.position != 0 && !layout.specular &&
           (!layout.diffuse || bgraColours) && stride % 4 == 0 && reinterpret_cast<uintptr_t>(data) % 4 == 0;
}

// Sends the components of one vertex but its position, as the current
// values: what drawing it on its own would leave behind.
void setCurrent(const BYTE* vertex, const Layout& layout) {
    if (layout.normal) {
        const BYTE* at = vertex + layout.normalAt;
        glNormal3f(readAt<float>(at), readAt<float>(at + 4), readAt<float>(at + 8));
    }
    if (layout.diffuse) {
        const uint32_t colour = readAt<uint32_t>(vertex + layout.diffuseAt);
        glColor4ub(static_cast<GLubyte>(colour >> 16), static_cast<GLubyte>(colour >> 8), static_cast<GLubyte>(colour),
                   static_cast<GLubyte>(colour >> 24));
    }
    if (layout.texture) {
        const BYTE* at = vertex + layout.textureAt;
        glTexCoord2f(readAt<float>(at), readAt<float>(at + 4));
    }
}

// Draws from client-side arrays read in place: `count` vertices `stride`
// bytes apart from `vertices`, or, with `indices`, `count` entries of
// `indexSize` bytes naming vertices from there. The caller holds the lock
// and has checked every index; `last` is the vertex drawn last.
void drawArrays(GLenum mode, const BYTE* vertices, size_t stride, const Layout& layout, size_t count,
                const BYTE* indices, unsigned indexSize, const BYTE* last) {
    // Every array shares the vertex stride, and each starts at its component's offset within the
    // first vertex.
    const auto gap = static_cast<GLsizei>(stride);
    glEnableClientState(GL_VERTEX_ARRAY);
    // Four components carry rhw as w. Layouts without a position never arrive here, because
    // readableInPlace refuses them.
    glVertexPointer(layout.position == 16 ? 4 : 3, GL_FLOAT, gap, vertices);
    if (layout.normal) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, gap, vertices + layout.normalAt);
    }
    if (layout.diffuse) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, gap, vertices + layout.diffuseAt);
    }
    if (layout.texture) {
        // Normalised, as the textures are addressed.
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, gap, vertices + layout.textureAt);
    }
    // Index entries are unsigned shorts when 2 bytes wide and unsigned ints otherwise.
    if (indices == nullptr)
        glDrawArrays(mode, 0, static_cast<GLsizei>(count));
    else
        glDrawElements(mode, static_cast<GLsizei>(count), indexSize == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                       indices);
    // The arrays are turned off again so that later drawing reads no array it did not set itself.
    if (layout.texture) glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    if (layout.diffuse) glDisableClientState(GL_COLOR_ARRAY);
    if (layout.normal) glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // The arrays leave the current values undefined.
    setCurrent(last, layout);
}

// The sprite program: positions as the fixed-function state transforms
// them, the texture multiplied by the vertex colour, as stage 0's default
// combiner does.
const char* const kSpriteVertexShader =
    "#version 120\n"
    "void main() {\n"
    "    gl_Position = ftransform();\n"
    "    gl_TexCoord[0] = gl_MultiTexCoord0;\n"
    "    gl_FrontColor = gl_Color;\n"
    "}\n";
const char* const kSpriteFragmentShader =
    "#version 120\n"
    "uniform sampler2D picture;\n"
    "void main() { gl_FragColor = texture2D(picture, gl_TexCoord[0].xy) * gl_Color; }\n";
// The same for sprites tinted white, whose colour multiplies by one.
const char* const kPlainFragmentShader =
    "#version 120\n"
    "uniform sampler2D picture;\n"
    "void main() { gl_FragColor = texture2D(picture, gl_TexCoord[0].xy); }\n";

// Whether a combiner's two arguments are the texture and the vertex colour
// (on stage 0 the previous stage's colour is the vertex colour).
bool textureAndDiffuse(GLenum a, GLenum b) {
    // Either order matches: texture then diffuse, or diffuse then texture.
    const auto diffuse = [](GLenum v) { return v == GL_PRIMARY_COLOR || v == GL_PREVIOUS; };
    return (a == GL_TEXTURE && diffuse(b)) || (b == GL_TEXTURE && diffuse(a));
}

template <typename F>
F glCall(const char* name) {
    // Looks up an entry point by name; makeSpriteProgram treats a null one as no shader support.
    return reinterpret_cast<F>(MacGLProcAddress(name));
}

// A blend factor, or 0 for one this device does not translate.
GLenum blendFactor(DWORD value) {
    // Untranslated values return 0, which SetRenderState takes as keeping the factor it had.
    switch (value) {
        case D3DBLEND_ONE: return GL_ONE;
        case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
        case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
        case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
        default: return 0;
    }
}

// A combiner source, or 0 for an argument this device does not translate.
GLenum combinerSource(DWORD value) {
    // A 0 here makes SetTextureStageState keep the argument it had.
    switch (value) {
        case D3DTA_DIFFUSE: return GL_PRIMARY_COLOR;
        case D3DTA_CURRENT: return GL_PREVIOUS;
        case D3DTA_TEXTURE: return GL_TEXTURE;
        case D3DTA_TFACTOR: return GL_CONSTANT;
        default: return 0;
    }
}

void enable(GLenum capability, bool on) {
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

// Sets one combiner (RGB or alpha) for a texture operation; false for an
// operation this device ignores.
bool setCombiner(bool alpha, DWORD operation, GLenum source1, GLenum source2) {
    const GLenum combine = alpha ? GL_COMBINE_ALPHA : GL_COMBINE_RGB;
    const GLenum src0 = alpha ? GL_SRC0_ALPHA : GL_SRC0_RGB;
    const GLenum src1 = alpha ? GL_SRC1_ALPHA : GL_SRC1_RGB;
    const GLenum src2 = alpha ? GL_SRC2_ALPHA : GL_SRC2_RGB;
    const GLenum operand0 = alpha ? GL_OPERAND0_ALPHA : GL_OPERAND0_RGB;
    const GLenum operand1 = alpha ? GL_OPERAND1_ALPHA : GL_OPERAND1_RGB;
    const GLenum operand2 = alpha ? GL_OPERAND2_ALPHA : GL_OPERAND2_RGB;
    const GLint colourOperand = alpha ? GL_SRC_ALPHA : GL_SRC_COLOR;
    switch (operation) {
        // The stage passes the previous colour on unchanged.
        case D3DTOP_DISABLE:
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
            glTexEnvi(GL_TEXTURE_ENV, combine, GL_REPLACE);
            glTexEnvi(GL_TEXTURE_ENV, src0, GL_PREVIOUS);
            glTexEnvi(GL_TEXTURE_ENV, operand0, GL_SRC_ALPHA);
            break;
        // The output is source2 alone.
        case D3DTOP_SELECTARG2:
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
            glTexEnvi(GL_TEXTURE_ENV, combine, GL_REPLACE);
            glTexEnvi(GL_TEXTURE_ENV, src0, static_cast<GLint>(source2));
            glTexEnvi(GL_TEXTURE_ENV, operand0, colourOperand);
            break;
        // The output is source1 times source2.
        case D3DTOP_MODULATE:
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
            glTexEnvi(GL_TEXTURE_ENV, combine, GL_MODULATE);
            glTexEnvi(GL_TEXTURE_ENV, src0, static_cast<GLint>(source1));
            glTexEnvi(GL_TEXTURE_ENV, src1, static_cast<GLint>(source2));
            glTexEnvi(GL_TEXTURE_ENV, operand0, colourOperand);
            glTexEnvi(GL_TEXTURE_ENV, operand1, colourOperand);
            break;
        // GL_INTERPOLATE gives source1 x a + source2 x (1 - a), with a the texture's alpha. For
        // example, a = 0.25 gives a quarter of source1 and three quarters of source2.
        case D3DTOP_BLENDTEXTUREALPHA:
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
            glTexEnvi(GL_TEXTURE_ENV, combine, GL_INTERPOLATE);
            glTexEnvi(GL_TEXTURE_ENV, src0, static_cast<GLint>(source1));
            glTexEnvi(GL_TEXTURE_ENV, src1, static_cast<GLint>(source2));
            glTexEnvi(GL_TEXTURE_ENV, src2, GL_TEXTURE);
            glTexEnvi(GL_TEXTURE_ENV, operand0, colourOperand);
            glTexEnvi(GL_TEXTURE_ENV, operand1, colourOperand);
            glTexEnvi(GL_TEXTURE_ENV, operand2, GL_SRC_ALPHA);
            break;
        default: return false;
    }
    // Every handled operation resets its scale to 1.
    glTexEnvf(GL_TEXTURE_ENV, alpha ? GL_ALPHA_SCALE : GL_RGB_SCALE, 1.0f);
    return true;
}

}  // namespace

// The member lock is taken before the body runs, so the context is made current only while this
// thread holds the lock. The lock is released when the Scope ends.
IDirect3DDevice8::Scope::Scope(const IDirect3DDevice8* device) : m_lock(&g_critical_region) { device->makeCurrent(); }

// The blend and alpha-test values match the ones Reset sets.
IDirect3DDevice8::IDirect3DDevice8()
    : m_srcBlend(GL_SRC_ALPHA),
      m_destBlend(GL_ONE_MINUS_SRC_ALPHA),
      m_alphaFunc(GL_ALWAYS),
      // Until told otherwise stage 0 multiplies the texture by the vertex colour.
      m_colorArg1(GL_TEXTURE),
      m_colorArg2(GL_PREVIOUS),
      m_alphaArg1(GL_TEXTURE),
      m_alphaArg2(GL_PREVIOUS),
      m_textureTarget(GL_TEXTURE_2D) {}

IDirect3DDevice8::~IDirect3DDevice8() = default;

void IDirect3DDevice8::makeCurrent() const {
    if (m_window != nullptr) MacMakeCurrent(m_window);
}

// Sprite drawing is deferred. Calls that change OpenGL state or draw call this first, so the
// gathered sprites appear under the state they were drawn with.
void IDirect3DDevice8::flushPending() {
    // Checked without the lock first, so a device with nothing gathered waits for no one.
    if (pendingBatch() == nullptr) return;
    // The batch holds the lock while it gathers: another thread waits here
    // until the batch's own thread has drawn it.
    Scope scope(this);
    // Read again under the lock, because the batch seen above may have been drawn and cleared
    // while this thread waited.
    if (ID3DXSprite* batch = pendingBatch()) batch->flush();
}

void IDirect3DDevice8::dropReference() {
    // Each sprite batch holds a reference as well as the owner; the device is deleted when the
    // last reference goes.
    if (--m_references == 0) delete this;
}

HRESULT IDirect3DDevice8::Release() {
    // The owner's reference is dropped once only: a second Release does nothing, so it cannot take
    // away a sprite batch's reference.
    if (m_ownerReleased) return D3D_OK;
    m_ownerReleased = true;
    dropReference();
    return D3D_OK;
}

HRESULT IDirect3DDevice8::Reset(D3DPRESENT_PARAMETERS* parameters) {
    // Sprites gathered under the old state are drawn before any of that state changes, even when
    // the call then fails.
    flushPending();
    if (parameters == nullptr) return -1;
    // The requested size is the logical screen of the projection.
    const UINT requestedWidth = parameters->BackBufferWidth;
    const UINT requestedHeight = parameters->BackBufferHeight;
    HWND window = parameters->hDeviceWindow != nullptr ? parameters->hDeviceWindow : m_window;
    // Returns -2 when neither the parameters nor an earlier Reset name a window.
    if (window == nullptr) return -2;

    if (parameters->Windowed) {
        // A window cannot be larger than the part of the desktop left to windows.
        int x = 0, y = 0, width = 0, height = 0;
        MacGetDesktopRect(x, y, width, height);
        // For example, asking for 1920 x 1080 windowed on a desktop area of 1440 x 900 leaves 1440
        // x 900 in the parameters, and the caller sees the clamped size. A non-positive desktop
        // size clamps nothing.
        if (width > 0 && static_cast<UINT>(width) < parameters->BackBufferWidth)
            parameters->BackBufferWidth = static_cast<UINT>(width);
        if (height > 0 && static_cast<UINT>(height) < parameters->BackBufferHeight)
            parameters->BackBufferHeight = static_cast<UINT>(height);
    }
    m_window = window;

    MacSelectWindow(window);
    int x = 0, y = 0;
    MacGetWindowContentRect(window, x, y, m_portWidth, m_portHeight);
    // A zero back-buffer size takes the window's content size.
    m_width = parameters->BackBufferWidth != 0 ? parameters->BackBufferWidth : static_cast<UINT>(m_portWidth);
    m_height = parameters->BackBufferHeight != 0 ? parameters->BackBufferHeight : static_cast<UINT>(m_portHeight);
    // Both sizes must be given; 800 x 0, for example, makes the logical screen the window's
    // content size.
    if (requestedWidth != 0 && requestedHeight != 0) {
        m_logicalWidth = requestedWidth;
        m_logicalHeight = requestedHeight;
    } else {
        m_logicalWidth = static_cast<UINT>(m_portWidth);
        m_logicalHeight = static_cast<UINT>(m_portHeight);
    }

    MacMakeCurrent(window);
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // These extensions let colour arrays read the colour word as it lies in memory; without them a
    // diffuse colour is sent vertex by vertex.
    m_bgraColourArrays = extensions != nullptr && (std::strstr(extensions, "GL_EXT_vertex_array_bgra") != nullptr ||
                                                   std::strstr(extensions, "GL_ARB_vertex_array_bgra") != nullptr);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_BLEND);
    // The scissor box of an earlier viewport belongs to the old window size.
    glDisable(GL_SCISSOR_TEST);
    // A viewport set before is forgotten, since it belonged to the old size and scale.
    m_viewportSet = false;
    glViewport(0, 0, m_portWidth, m_portHeight);
    glClearColor(0, 0, 0, 1);
    // The whole window, bars included, is cleared to black and shown once.
    glClear(GL_COLOR_BUFFER_BIT);
    MacSwapBuffers(window);
    // The picture and scissor follow from the new port and logical sizes, so this comes after both
    // are known.
    fitPicture();
    restoreScissor();

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Uses logical units with y pointing down: (0, 0) is the picture's top-left and (logicalWidth,
    // logicalHeight) its bottom-right. Depth runs from -5000 to 5000.
    glOrtho(0, m_logicalWidth, m_logicalHeight, 0, -5000, 5000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glShadeModel(GL_SMOOTH);

    glDisable(GL_TEXTURE_RECTANGLE_ARB);
    glEnable(m_textureTarget);
    glTexParameteri(m_textureTarget, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // These filters apply to the texture bound at this moment.
    glTexParameteri(m_textureTarget, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    // Blending and the alpha test go back to these values on every Reset, in the fields and in
    // OpenGL alike.
    m_srcBlend = GL_SRC_ALPHA;
    m_destBlend = GL_ONE_MINUS_SRC_ALPHA;
    glBlendFunc(m_srcBlend, m_destBlend);
    m_alphaFunc = GL_ALWAYS;
    m_alphaRef = 0;
    glAlphaFunc(m_alphaFunc, m_alphaRef);
    // A context of another window starts with the default combiner and
    // without the program.
    if (m_programWindow != window) {
        // Programs belong to the context, so they are rebuilt only when the window changes, and
        // the combiner flags return to the default modulation.
        m_programWindow = window;
        m_colourModulates = true;
        m_alphaModulates = true;
        makeSpriteProgram();
    }
    return D3D_OK;
}

void IDirect3DDevice8::makeSpriteProgram() {
    // Cleared first, so every early return leaves sprites to the fixed-function state.
    m_spriteProgram = 0;
    m_plainProgram = 0;
    m_useProgram = nullptr;
    const auto createShader = glCall<PFNGLCREATESHADERPROC>("glCreateShader");
    const auto shaderSource = glCall<PFNGLSHADERSOURCEPROC>("glShaderSource");
    const auto compileShader = glCall<PFNGLCOMPILESHADERPROC>("glCompileShader");
    const auto getShader = glCall<PFNGLGETSHADERIVPROC>("glGetShaderiv");
    const auto deleteShader = glCall<PFNGLDELETESHADERPROC>("glDeleteShader");
    const auto createProgram = glCall<PFNGLCREATEPROGRAMPROC>("glCreateProgram");
    const auto attachShader = glCall<PFNGLATTACHSHADERPROC>("glAttachShader");
    const auto linkProgram = glCall<PFNGLLINKPROGRAMPROC>("glLinkProgram");
    const auto getProgram = glCall<PFNGLGETPROGRAMIVPROC>("glGetProgramiv");
    const auto deleteProgram = glCall<PFNGLDELETEPROGRAMPROC>("glDeleteProgram");
    const auto useProgram = glCall<PFNGLUSEPROGRAMPROC>("glUseProgram");
    // A null version is taken to mean the context has no shading language.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION));
    if (createShader == nullptr || shaderSource == nullptr || compileShader == nullptr || getShader == nullptr ||
        deleteShader == nullptr || createProgram == nullptr || attachShader == nullptr || linkProgram == nullptr ||
        getProgram == nullptr || deleteProgram == nullptr || useProgram == nullptr || version == nullptr) {
        a_log("IDirect3DDevice8::Reset(). No shaders: sprites are drawn by the fixed-function pipeline");
        return;
    }
    // Returns 0 for a shader that cannot be created or does not compile.
    const auto compile = [&](GLenum kind, const char* source) -> GLuint {
        const GLuint shader = createShader(kind);
        if (shader == 0) return 0;
        shaderSource(shader, 1, &source, nullptr);
        compileShader(shader);
        GLint compiled = 0;
        getShader(shader, GL_COMPILE_STATUS, &compiled);
        if (compiled == 0) {
            deleteShader(shader);
            return 0;
        }
        return shader;
    };
    // One vertex shader serves both programs.
    const GLuint vertex = compile(GL_VERTEX_SHADER, kSpriteVertexShader);
    const auto link = [&](const char* fragmentSource) -> GLuint {
        // Nothing is built when the vertex shader failed.
        const GLuint fragment = vertex != 0 ? compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
        GLuint program = fragment != 0 ? createProgram() : 0;
        if (program != 0) {
            attachShader(program, vertex);
            attachShader(program, fragment);
            linkProgram(program);
            GLint linked = 0;
            getProgram(program, GL_LINK_STATUS, &linked);
            // A program that fails to link is deleted and reported as 0.
            if (linked == 0) {
                deleteProgram(program);
                program = 0;
            }
        }
        // The program keeps what it was linked from.
        if (fragment != 0) deleteShader(fragment);
        return program;
    };
    const GLuint program = link(kSpriteFragmentShader);
    // The plain program is tried only once the tinting one is built.
    const GLuint plain = program != 0 ? link(kPlainFragmentShader) : 0;
    // Deleted once both programs are linked; the programs keep it attached.
    if (vertex != 0) deleteShader(vertex);
    if (program == 0) {
        a_log("IDirect3DDevice8::Reset(). The sprite shader was not built: sprites are drawn by the fixed-function "
              "pipeline");
        return;
    }
    m_spriteProgram = program;
    // Without it white sprites take the tinting program.
    m_plainProgram = plain != 0 ? plain : program;
    m_useProgram = useProgram;
}

void IDirect3DDevice8::useProgram(unsigned program) const {
    // Without programs this does nothing, so the sprite batch's calls fall through to the
    // fixed-function state.
    if (m_useProgram != nullptr) m_useProgram(program);
}

// The rectangle list is not used, but glClear obeys the scissor test, so a set viewport limits
// clearing to its box and the bars stay untouched.
HRESULT IDirect3DDevice8::Clear(DWORD, const RECT*, DWORD flags, D3DCOLOR colour, float z, DWORD stencil) {
    flushPending();
    Scope scope(this);
    // The picture is refitted first, so a resized window clears with the current scissor.
    followWindowSize();
    GLbitfield mask = 0;
    if ((flags & D3DCLEAR_TARGET) != 0) {
        // The colour is 0xAARRGGBB: 0xFF336699, for example, clears to red 0x33/255 = 0.2, green
        // 0.4, blue 0.6 and alpha 1.
        glClearColor(static_cast<float>((colour >> 16) & 255) / 255.0f,
                     static_cast<float>((colour >> 8) & 255) / 255.0f, static_cast<float>(colour & 255) / 255.0f,
                     static_cast<float>(colour >> 24) / 255.0f);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if ((flags & D3DCLEAR_ZBUFFER) != 0) {
        glClearDepth(z);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if ((flags & D3DCLEAR_STENCIL) != 0) {
        glClearStencil(static_cast<GLint>(stencil));
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    // With no flag set, nothing is cleared.
    if (mask != 0) glClear(mask);
    return D3D_OK;
}

HRESULT IDirect3DDevice8::Present(const RECT*, const RECT*, HWND, const void*) {
    flushPending();
    // A blind device still draws its gathered sprites but shows nothing.
    if (m_blind) return D3D_OK;
    Scope scope(this);
    MacSwapBuffers(m_window);
    return D3D_OK;
}

HRESULT IDirect3DDevice8::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    flushPending();
    Scope scope(this);
    const bool on = value != 0;
    switch (state) {
        case D3DRS_ZENABLE: enable(GL_DEPTH_TEST, on); break;
        // Only the low byte decides, so 0x100 turns depth writes off.
        case D3DRS_ZWRITEENABLE: glDepthMask(static_cast<GLboolean>(value & 0xFF)); break;
        case D3DRS_ALPHATESTENABLE: enable(GL_ALPHA_TEST, on); break;
        case D3DRS_SRCBLEND:
            // An untranslated factor keeps the old one, and the pair is set again either way.
            if (GLenum factor = blendFactor(value)) m_srcBlend = factor;
            glBlendFunc(m_srcBlend, m_destBlend);
            break;
        case D3DRS_DESTBLEND:
            if (GLenum factor = blendFactor(value)) m_destBlend = factor;
            glBlendFunc(m_srcBlend, m_destBlend);
            break;
        case D3DRS_CULLMODE:
            // Other modes leave culling as it stands; Reset turns it off.
            if (value == D3DCULL_NONE) glDisable(GL_CULL_FACE);
            break;
        case D3DRS_ALPHAREF:
            // The range 0..255 becomes 0..1, so 128 gives about 0.502.
            m_alphaRef = static_cast<float>(value) / 255.0f;
            glAlphaFunc(m_alphaFunc, m_alphaRef);
            break;
        case D3DRS_ALPHAFUNC:
            // Only GREATER is translated; any other function keeps the current one.
            if (value == D3DCMP_GREATER) m_alphaFunc = GL_GREATER;
            glAlphaFunc(m_alphaFunc, m_alphaRef);
            break;
        case D3DRS_DITHERENABLE: enable(GL_DITHER, on); break;
        case D3DRS_ALPHABLENDENABLE: enable(GL_BLEND, on); break;
        case D3DRS_STENCILENABLE: enable(GL_STENCIL_TEST, on); break;
        case D3DRS_STENCILPASS:
            // Only REPLACE and KEEP are translated; others are logged and the kept value is set
            // again.
            if (value == D3DSTENCILOP_REPLACE)
                m_stencilPass = GL_REPLACE;
            else if (value == D3DSTENCILOP_KEEP)
                m_stencilPass = GL_KEEP;
            else
                a_log("IDirect3DDevice8::SetRenderState(). Unsupported stencil operation %u", value);
            glStencilOp(m_stencilFail, m_stencilDepthFail, m_stencilPass);
            break;
        case D3DRS_STENCILFUNC:
            if (value == D3DCMP_ALWAYS)
                m_stencilFunc = GL_ALWAYS;
            else if (value == D3DCMP_LESS)
                m_stencilFunc = GL_LESS;
            else
                a_log("IDirect3DDevice8::SetRenderState(). Unsupported stencil function %u", value);
            glStencilFunc(m_stencilFunc, m_stencilRef, m_stencilMask);
            break;
        case D3DRS_STENCILREF:
            m_stencilRef = static_cast<int>(value);
            glStencilFunc(m_stencilFunc, m_stencilRef, m_stencilMask);
            break;
        case D3DRS_LIGHTING: enable(GL_LIGHTING, on); break;
        case D3DRS_LOCALVIEWER: glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, on ? 1 : 0); break;
        case D3DRS_NORMALIZENORMALS:
            enable(GL_NORMALIZE, on);
            enable(GL_RESCALE_NORMAL, on);
            break;
        case D3DRS_COLORWRITEENABLE:
            // Bits 1, 2, 4 and 8 are red, green, blue and alpha, so 7 writes the colour and keeps
            // the alpha.
            glColorMask((value & 1) != 0, (value & 2) != 0, (value & 4) != 0, (value & 8) != 0);
            break;
        case D3DRS_ZFUNC:
        case D3DRS_SPECULARENABLE:
        case D3DRS_CLIPPING:
        case D3DRS_COLORVERTEX:
        case D3DRS_DIFFUSEMATERIALSOURCE:
        case D3DRS_POINTSIZE:
        case D3DRS_POINTSPRITEENABLE:
        case D3DRS_POINTSCALEENABLE:
        // These states are accepted without effect or log.
        case D3DRS_BLENDOP: break;
        default:
            a_log("IDirect3DDevice8::SetRenderState(). Unsupported render state %u", static_cast<unsigned>(state));
            break;
    }
    return D3D_OK;
}

// The stage is not looked at: every setting goes to the single texture environment.
HRESULT IDirect3DDevice8::SetTextureStageState(DWORD, D3DTEXTURESTAGESTATETYPE state, DWORD value) {
    flushPending();
    switch (state) {
        case D3DTSS_COLORARG1:
        case D3DTSS_COLORARG2:
        case D3DTSS_ALPHAARG1:
        case D3DTSS_ALPHAARG2: {
            const GLenum source = combinerSource(value);
            // An untranslated argument keeps the previous one. Arguments are only stored and reach
            // OpenGL with the next COLOROP or ALPHAOP, so they must be set before it.
            if (source == 0) break;
            if (state == D3DTSS_COLORARG1) m_colorArg1 = source;
            if (state == D3DTSS_COLORARG2) m_colorArg2 = source;
            if (state == D3DTSS_ALPHAARG1) m_alphaArg1 = source;
            if (state == D3DTSS_ALPHAARG2) m_alphaArg2 = source;
            break;
        }
        case D3DTSS_COLOROP:
            // The flag is true only for the texture times the vertex colour, which is the
            // combination the sprite program repeats; an ignored operation leaves the flag as it
            // was.
            if (setCombiner(false, value, m_colorArg1, m_colorArg2))
                m_colourModulates = value == D3DTOP_MODULATE && textureAndDiffuse(m_colorArg1, m_colorArg2);
            break;
        case D3DTSS_ALPHAOP:
            if (setCombiner(true, value, m_alphaArg1, m_alphaArg2))
                m_alphaModulates = value == D3DTOP_MODULATE && textureAndDiffuse(m_alphaArg1, m_alphaArg2);
            break;
        case D3DTSS_ADDRESSU:
        case D3DTSS_ADDRESSV:
            // Only clamping is passed on: the textures are not made to
            // repeat (their edges are sampled as they are).
            if (value == D3DTADDRESS_CLAMP)
                glTexParameteri(m_textureTarget, state == D3DTSS_ADDRESSU ? GL_TEXTURE_WRAP_S : GL_TEXTURE_WRAP_T,
                                GL_CLAMP);
            break;
        default: break;
    }
    return D3D_OK;
}

void IDirect3DDevice8::applyScissor() {
    // X and Y arrive as signed values stored in unsigned fields.
    const double x = static_cast<int32_t>(m_viewport.X);
    const double y = static_cast<int32_t>(m_viewport.Y);
    // Converts logical units to window pixels; a zero logical size scales by 1.
    const double scaleX = m_logicalWidth != 0 ? static_cast<double>(m_picture.width) / m_logicalWidth : 1.0;
    const double scaleY = m_logicalHeight != 0 ? static_cast<double>(m_picture.height) / m_logicalHeight : 1.0;
    // Rounding each edge on its own keeps neighbouring boxes gap-free; a
    // viewport reaching off the screen stops at the picture's edge, so that
    // nothing is ever drawn or cleared into the bars.
    const long pictureLeft = m_picture.x, pictureRight = m_picture.x + m_picture.width;
    const long pictureTop = m_picture.y, pictureBottom = m_picture.y + m_picture.height;
    // For example, logical 640 x 480 shown as a 1280 x 960 picture at x = 80 in a 960-row port
    // turns a viewport at (10, 20) of 100 x 50 into left 100, right 300, top 40 and bottom 140. An
    // X of -50 clamps left to 80.
    const long left = std::clamp(pictureLeft + std::lround(x * scaleX), pictureLeft, pictureRight);
    const long right = std::clamp(pictureLeft + std::lround((x + m_viewport.Width) * scaleX), left, pictureRight);
    const long top = std::clamp(pictureTop + std::lround(y * scaleY), pictureTop, pictureBottom);
    const long bottom = std::clamp(pictureTop + std::lround((y + m_viewport.Height) * scaleY), top, pictureBottom);
    // A blind device gets an empty box, so nothing is drawn. Otherwise OpenGL counts rows from the
    // bottom, so the box above starts at row 960 - 140 = 820.
    if (m_blind)
        glScissor(0, 0, 0, 0);
    else
        glScissor(static_cast<GLint>(left), static_cast<GLint>(m_portHeight - bottom),
                  static_cast<GLsizei>(right - left), static_cast<GLsizei>(bottom - top));
    glEnable(GL_SCISSOR_TEST);
}

void IDirect3DDevice8::restoreScissor() {
    // Called after the scissor has been used for something else (clearing bars) or the blind state
    // changed.
    if (m_viewportSet) {
        applyScissor();
    } else if (m_blind) {
        glScissor(0, 0, 0, 0);
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void IDirect3DDevice8::setBlind(bool blind) {
    if (blind == m_blind) return;
    m_blind = blind;
    // A stand-in that was never given a window touches no OpenGL.
    if (m_window == nullptr) return;
    flushPending();
    Scope scope(this);
    restoreScissor();
}

void IDirect3DDevice8::fitPicture() {
    // The picture is the part of the window the logical screen is shown in, in window coordinates
    // counted from the top.
    m_picture =
        MacFitPicture(m_portWidth, m_portHeight, static_cast<int>(m_logicalWidth), static_cast<int>(m_logicalHeight));
    // OpenGL counts rows from the bottom.
    glViewport(m_picture.x, m_portHeight - m_picture.y - m_picture.height, m_picture.width, m_picture.height);
    // The scale changed with the picture, so a set viewport's box is recomputed.
    if (m_viewportSet) applyScissor();
}

void IDirect3DDevice8::followWindowSize() {
    if (m_window == nullptr) return;
    int x = 0, y = 0, width = 0, height = 0;
    MacGetWindowContentRect(m_window, x, y, width, height);
    // Unchanged sizes refit nothing. Only the port size follows the window; the back-buffer and
    // logical sizes stay as Reset set them.
    if (width == m_portWidth && height == m_portHeight) return;
    m_portWidth = width;
    m_portHeight = height;
    fitPicture();
}

void IDirect3DDevice8::clearBars() {
    const int right = m_portWidth - m_picture.x - m_picture.width;
    const int below = m_portHeight - m_picture.y - m_picture.height;
    // There is nothing to clear when blind or when the picture fills the window.
    if (m_blind || (m_picture.x <= 0 && m_picture.y <= 0 && right <= 0 && below <= 0)) return;
    // The bars of one axis: left and right, or above and below (in OpenGL's
    // rows from the bottom).
    const struct {
        int x, y, width, height;
    } bars[] = {
        {0, 0, m_picture.x, m_portHeight},
        {m_picture.x + m_picture.width, 0, right, m_portHeight},
        {0, m_portHeight - m_picture.y, m_portWidth, m_picture.y},
        {0, 0, m_portWidth, below},
    };
    // With a 1440-wide port and a 1280-wide picture at x = 80, the left bar covers columns 0..79
    // and the right bar starts at 1360, 80 wide; bars of no size are skipped. The clear colour is
    // left black, and Clear sets its own.
    glClearColor(0, 0, 0, 1);
    glEnable(GL_SCISSOR_TEST);
    for (const auto& bar : bars) {
        if (bar.width <= 0 || bar.height <= 0) continue;
        glScissor(bar.x, bar.y, bar.width, bar.height);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The scissor used for the bars is replaced by the viewport's, or removed.
    restoreScissor();
}

HRESULT IDirect3DDevice8::BeginScene() {
    // A stand-in that was never given a window touches no OpenGL.
    if (m_window == nullptr) return D3D_OK;
    flushPending();
    Scope scope(this);
    // Each scene starts by following the window's size and blacking out the bars around the
    // picture.
    followWindowSize();
    clearBars();
    return D3D_OK;
}

HRESULT IDirect3DDevice8::SetViewport(const D3DVIEWPORT8* viewport) {
    flushPending();
    if (viewport == nullptr) return -1;
    Scope scope(this);
    // Copied, so the caller's record need not outlive the call.
    m_viewport = *viewport;
    m_viewportSet = true;
    // The window size is followed before the box is computed, so the box uses the current picture.
    followWindowSize();
    applyScissor();
    return D3D_OK;
}

HRESULT IDirect3DDevice8::SetTexture(DWORD stage, IDirect3DTexture8* texture) {
    flushPending();
    if (stage != 0) {
        // Only stage 0 is drawn; clearing another stage is silent, while binding to one is logged.
        if (texture != nullptr) a_log("IDirect3DDevice8::SetTexture(). Unsupported texture stage %u", stage);
        return D3D_OK;
    }
    Scope scope(this);
    if (texture == nullptr) {
        glBindTexture(m_textureTarget, 0);
        return D3D_OK;
    }
    glBindTexture(m_textureTarget, texture->name());
    // Changed pixels are uploaded before anything is drawn with the texture.
    if (texture->isDirty()) texture->upload();
    // What is drawn with it may be turned or scaled.
    texture->sampleNearest(false);
    return D3D_OK;
}

HRESULT IDirect3DDevice8::UpdateTexture(IDirect3DTexture8* source, IDirect3DTexture8* destination) {
    flushPending();
    // Returns -1 without a destination that has an OpenGL name.
    if (destination == nullptr || destination->name() == 0) return -1;
    Scope scope(this);
    glBindTexture(m_textureTarget, destination->name());
    // Without a source the destination's whole copy goes unless it is
    // marked changed; then only what changed.
    if (source != nullptr)
        destination->uploadFrom(*source);
    else
        destination->upload(!destination->isDirty());
    return D3D_OK;
}

HRESULT IDirect3DDevice8::CreateVertexBuffer(UINT length, DWORD, DWORD, D3DPOOL, IDirect3DVertexBuffer8** buffer) {
    if (buffer == nullptr) return -1;
    *buffer = IDirect3DVertexBuffer8::create(length);
    // Returns -2 when the buffer cannot be made; a null out-pointer gives -1 and is left alone.
    return *buffer != nullptr ? D3D_OK : -2;
}

HRESULT IDirect3DDevice8::CreateIndexBuffer(UINT length, DWORD, D3DFORMAT format, D3DPOOL,
                                            IDirect3DIndexBuffer8** buffer) {
    if (buffer == nullptr) return -1;
    *buffer = nullptr;
    IDirect3DIndexBuffer8* made = IDirect3DIndexBuffer8::create(format);
    if (made == nullptr) return -2;
    // Returns -3 when the storage cannot be had; the half-made buffer is released and the
    // out-pointer stays null.
    if (!made->allocate(length)) {
        made->Release();
        return -3;
    }
    *buffer = made;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) {
    // Any stream is logged but still taken as stream 0.
    if (stream != 0) a_log("IDirect3DDevice8::SetStreamSource(). Unsupported stream %u", stream);
    // Only recorded: nothing is drawn or flushed until a draw call reads these.
    m_streamSource = buffer;
    m_streamStride = stride;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::SetVertexShader(DWORD vertexFormat) {
    // These are vertex-format bits, read by Layout at each draw.
    m_vertexFormat = vertexFormat;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::SetIndices(IDirect3DIndexBuffer8* indices, UINT baseVertexIndex) {
    m_indices = indices;
    m_baseVertexIndex = baseVertexIndex;
    return D3D_OK;
}

HRESULT IDirect3DDevice8::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT) {
    Primitive primitive{};
    // Returns -1 for an untranslated type or no vertices.
    if (!primitiveOf(type, primitive) || vertices == nullptr) return -1;
    // The stride argument is not used; vertices lie layout.size bytes apart.
    const Layout layout(m_vertexFormat);
    const size_t count = vertexTotal(primitive, primitiveCount);
    const auto* data = static_cast<const BYTE*>(vertices);

    flushPending();
    Scope scope(this);
    // Counted even when nothing is drawn.
    countDrawCall();
    if (count == 0) return D3D_OK;
    if (readableInPlace(layout, layout.size, data, m_bgraColourArrays)) {
        // The last vertex lies (count - 1) x size bytes on, and its attributes become the current
        // ones.
        drawArrays(primitive.mode, data, layout.size, layout, count, nullptr, 0, data + (count - 1) * layout.size);
        return D3D_OK;
    }
    // Otherwise each vertex is read by hand, which works for any alignment, specular colours and
    // byte order.
    glBegin(primitive.mode);
    for (size_t i = 0; i < count; ++i) sendVertex(data + i * layout.size, layout);
    glEnd();
    return D3D_OK;
}

HRESULT IDirect3DDevice8::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT, UINT, UINT startIndex,
                                               UINT primitiveCount) {
    Primitive primitive{};
    if (!primitiveOf(type, primitive)) return -1;
    // Returns -1 without both a stream source and indices.
    if (m_streamSource == nullptr || m_indices == nullptr) return -1;
    const Layout layout(m_vertexFormat);
    const size_t count = vertexTotal(primitive, primitiveCount);
    const unsigned indexSize = m_indices->indexSize();
    const BYTE* indexData = m_indices->data();
    const BYTE* vertexData = m_streamSource->data();

    // Every index and every vertex it names must lie inside its buffer.
    auto vertexOffset = [&](size_t i, uint64_t& offset) {
        // Index i of the draw lies (startIndex + i) x indexSize bytes into the index buffer,
        // computed in 64 bits so no sum wraps.
        const uint64_t at = (static_cast<uint64_t>(startIndex) + i) * indexSize;
        if (at + indexSize > m_indices->length()) return false;
        const uint64_t index = indexSize == 2 ? readAt<uint16_t>(indexData + at) : readAt<uint32_t>(indexData + at);
        const uint64_t vertex = index + m_baseVertexIndex;
        // Checked by division first, so vertex x stride cannot overflow; a stride of 0 puts every
        // vertex at offset 0.
        if (m_streamStride != 0 && vertex > m_streamSource->length() / m_streamStride) return false;
        offset = vertex * m_streamStride;
        // For example, with length 280 and stride 28, vertex 9 ends at 280 and passes, while
        // vertex 10 passes the division (10 <= 10) but ends at 308 and fails.
        return offset + layout.size <= m_streamSource->length();
    };
    uint64_t offset = 0;
    uint64_t lastOffset = 0;
    // Every index is checked before anything is flushed or drawn, so a bad call leaves the pending
    // sprites and OpenGL as they were.
    for (size_t i = 0; i < count; ++i) {
        if (!vertexOffset(i, offset)) {
            a_log("IDirect3DDevice8::DrawIndexedPrimitive(). Index %zu lies beyond its buffer", startIndex + i);
            return -1;
        }
        lastOffset = offset;
    }

    flushPending();
    Scope scope(this);
    countDrawCall();
    if (count == 0) return D3D_OK;
    // The indices name vertices from the base vertex on.
    const uint64_t base = static_cast<uint64_t>(m_baseVertexIndex) * m_streamStride;
    // A stride of 0 is kept out because OpenGL reads 0 as tightly packed, not as one repeated
    // vertex. The arrays start at the base vertex, so each index names base + index, as
    // vertexOffset checked.
    if (m_streamStride != 0 && readableInPlace(layout, m_streamStride, vertexData, m_bgraColourArrays)) {
        drawArrays(primitive.mode, vertexData + base, m_streamStride, layout, count,
                   indexData + static_cast<size_t>(startIndex) * indexSize, indexSize, vertexData + lastOffset);
        return D3D_OK;
    }
    glBegin(primitive.mode);
    for (size_t i = 0; i < count; ++i) {
        // Already checked above, so the result is not looked at.
        vertexOffset(i, offset);
        sendVertex(vertexData + offset, layout);
    }
    glEnd();
    return D3D_OK;
}

/*
 * Reads one credits options file into a list of blocks of elements and plays them as a roll. The
 * constructor first reads the fonts, then every Style and Trajectory section into tables by name,
 * then adds the Loc text file, and finally runs the Main script key by key through runKey. runKey
 * keeps a working trajectory, style and alignment, adds elements to the open block through
 * addElement, and stores finished blocks through closeBlock. Start launches block 0. Update
 * advances the running blocks and chains the next one through startNext, while startBlock also
 * starts any later blocks that wait on a label. Render draws the running blocks.
 */
#include "game/front/UCredits.h"

#include <cstdio>
#include <cstdlib>

#include "game/resources/CResManager.h"
#include "vorn/curves/aCurve.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/gfx/aFont.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/kernel/aLog.h"
#include "vorn/locale/aLocaleServer.h"

using UniversalCredits::Element;
using UniversalCredits::tagStyle;
using UniversalCredits::tagTrajectory;
using UniversalCredits::TALIGN;

namespace {

// The keys of the "Main" script.
enum MAINKEY {
    K_BEGINBLOCK = 0,
    K_ENDBLOCK,
    K_TRAJECTORY,
    K_CURVE,
    K_POS,
    K_VECTOR,
    K_IMAGE,
    K_IMAGEGROUP,
    K_ANGLE,
    K_TEXT,
    K_STYLE,
    K_FONT,
    K_SIZE,
    K_COLOR,
    K_ALIGNH,
    K_ALIGNV,
    K_INTERVALASPIX,
    K_INTERVAL,
    K_SPEED,
    K_LABEL,
    K_STARTAFTER,
    K_STARTAFTERTIME,
};

// Listed in the order of MAINKEY, because the constructor maps each name to its index; an entry
// out of step would run a key under another key's case.
const char* const kMainKeys[] = {"BeginBlock", "EndBlock",   "Trajectory", "Curve",         "Pos",           "Vector",
                                 "Image",      "ImageGroup", "Angle",      "Text",          "Style",         "Font",
                                 "Size",       "Color",      "AlignH",     "AlignV",        "IntervalAsPix", "Interval",
                                 "Speed",      "Label",      "StartAfter", "StartAfterTime"};

// The end pointer is not checked, so text that is not a number gives 0.
float toFloat(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

// An alignment of 0, 1 or 2 read from the text; false for anything else.
bool readAlignment(const std::string& text, int& out) {
    const int value = aOptionsFile::toInt(text);
    if (value < 0 || value > 2) return false;
    out = value;
    return true;
}

}  // namespace

UCredits::UCredits(const std::string& file, aImageManager* images) : m_file(file), m_images(images) {
    for (int i = 0; i < static_cast<int>(sizeof kMainKeys / sizeof kMainKeys[0]); ++i) m_keys[kMainKeys[i]] = i;
    // Without the resource manager there is no locale server, so every Text key is logged as
    // missing and shown empty, and a Loc section is only logged.
    if (CResManager* res = CResManager::getSingletonPtr()) m_locale = res->GetLocaleServer();

    aOptionsFile options(file);
    // Fonts are read before any style, because readStyle looks its font up by name as it reads and
    // the Fonts section may stand anywhere in the file.
    readFonts(options);
    // Any number of Style and Trajectory sections may appear, in any order; a later one with the
    // same Name replaces the earlier in its table.
    for (options.firstSection(); !options.isEndOfSections(); options.nextSection()) {
        const std::string section = options.getCurrentSectionName();
        if (section == "Style")
            readStyle(options);
        else if (section == "Trajectory")
            readTrajectory(options);
    }
    // The locale file must be added before Main runs, because each Text key is looked up at the
    // moment the script reaches it.
    if (options.goSectionByName("Loc") && options.isKeyExistInCurrentSection("File")) {
        if (m_locale != nullptr)
            m_locale->addLocaleFile(options.getFromCurrentSection("File"), "");
        else
            complain("no locale server for the texts");
    }
    readMain(options);
    // Then Start finds no block, and the first Update returns true.
    if (m_blocks.empty()) complain("section 'Main' makes no element: nothing to show");
}

UCredits::~UCredits() = default;

void UCredits::complain(const std::string& message) const {
    a_log("UCredits: %s: %s", m_file.c_str(), message.c_str());
}

void UCredits::readFonts(aOptionsFile& options) {
    if (!options.goSectionByName("Fonts")) return;
    for (options.firstKeyInCurrentSection(); !options.isEndOfKeysInCurrentSection(); options.nextKeyInCurrentSection())
        m_fonts[options.getCurrentKeyNameInCurrentSection()] =
            std::make_unique<aFont>(options.getCurrentKeyValueInCurrentSection());
}

void UCredits::readStyle(aOptionsFile& options) {
    if (!options.isKeyExistInCurrentSection("Name")) {
        complain("a section 'Style' without 'Name' is skipped");
        return;
    }
    auto style = std::make_unique<tagStyle>();
    if (options.isKeyExistInCurrentSection("Font")) {
        const std::string font = options.getFromCurrentSection("Font");
        const auto found = m_fonts.find(font);
        if (found != m_fonts.end())
            style->font = found->second.get();
        else
            complain("font '" + font + "' not found!");
    }
    // The size is taken as written: 0 or more is a scale and a negative value is a height in
    // pixels, as tagStyle describes.
    if (options.isKeyExistInCurrentSection("Size")) style->size = toFloat(options.getFromCurrentSection("Size"));
    if (options.isKeyExistInCurrentSection("Color")) {
        const std::string text = options.getFromCurrentSection("Color");
        if (!aOptionsFile::toHex(text, style->color)) complain("colour '" + text + "' is not hexadecimal");
    }
    // The table keeps the original; the Style key copies it into m_style, so later script keys
    // never change the stored one.
    m_styles[options.getFromCurrentSection("Name")] = std::move(style);
}

void UCredits::readTrajectory(aOptionsFile& options) {
    if (!options.isKeyExistInCurrentSection("Name")) {
        complain("a section 'Trajectory' without 'Name' is skipped");
        return;
    }
    const std::string name = options.getFromCurrentSection("Name");
    auto trajectory = std::make_unique<tagTrajectory>();
    // Only one of the three forms is read: Curve first, then Pos, then Vector. For example, a
    // section with both Pos and Speed ignores Speed.
    if (options.isKeyExistInCurrentSection("Curve")) {
        const std::string curveFile = options.getFromCurrentSection("Curve");
        trajectory->curve = std::make_unique<aCurve>();
        // A curve that does not load stays without a path: its elements are
        // done as soon as they start.
        if (!trajectory->curve->SetTrajectory(curveFile) || !trajectory->curve->IsValid())
            complain("trajectory '" + curveFile + "' not found!");
    } else if (options.isKeyExistInCurrentSection("Pos")) {
        // Numbers that sscanf cannot read keep the default place 512 384. With only one number, as
        // in "Pos = 100", only x becomes 100.
        int x = trajectory->x;
        int y = trajectory->y;
        std::sscanf(options.getFromCurrentSection("Pos").c_str(), "%i %i", &x, &y);
        trajectory->SetPos(x, y);
        if (options.isKeyExistInCurrentSection("FadeUpTime"))
            trajectory->fadeInTime = toFloat(options.getFromCurrentSection("FadeUpTime"));
        if (options.isKeyExistInCurrentSection("FadeDnTime"))
            trajectory->fadeOutTime = toFloat(options.getFromCurrentSection("FadeDnTime"));
        if (options.isKeyExistInCurrentSection("Period"))
            trajectory->period = toFloat(options.getFromCurrentSection("Period"));
    } else {
        // Vector is the fallback when neither Curve nor Pos is given. Numbers left unread stay 0,
        // so "100 200" makes a line from (100, 200) to (0, 0).
        int v[4] = {0, 0, 0, 0};
        std::sscanf(options.getFromCurrentSection("Vector").c_str(), "%i %i %i %i", &v[0], &v[1], &v[2], &v[3]);
        trajectory->SetVector(v[0], v[1], v[2], v[3]);
        if (options.isKeyExistInCurrentSection("Speed")) {
            const float speed = toFloat(options.getFromCurrentSection("Speed"));
            // A speed that is not above 0 would hold its elements still for good.
            if (speed > 0)
                trajectory->speed = speed;
            else
                complain("trajectory '" + name + "': speed '" + options.getFromCurrentSection("Speed") +
                         "' does not move; 20 is used");
        }
    }
    m_trajectories[name] = std::move(trajectory);
}

void UCredits::readMain(aOptionsFile& options) {
    if (!options.goSectionByName("Main")) return;
    for (options.firstKeyInCurrentSection(); !options.isEndOfKeysInCurrentSection();
         options.nextKeyInCurrentSection()) {
        const std::string name = options.getCurrentKeyNameInCurrentSection();
        const auto key = m_keys.find(name);
        if (key == m_keys.end()) {
            complain("key '" + name + "' not found!");
            continue;
        }
        runKey(key->second, name, options.getCurrentKeyValueInCurrentSection());
    }
    // Closing here keeps the last element even when no EndBlock follows it.
    closeBlock();
}

void UCredits::runKey(int key, const std::string& name, const std::string& value) {
    switch (key) {
        case K_BEGINBLOCK:
            // Whatever was open, implicit or not, becomes a block of its own before the explicit
            // one begins.
            closeBlock();
            m_explicitBlock = true;
            break;
        case K_ENDBLOCK:
            closeBlock();
            m_explicitBlock = false;
            break;
        case K_TRAJECTORY: {
            const auto found = m_trajectories.find(value);
            if (found != m_trajectories.end())
                m_trajectory = *found->second;
            else
                complain("trajectory '" + value + "' not found!");
            break;
        }
        case K_POS: {
            int x = m_trajectory.x;
            int y = m_trajectory.y;
            // sscanf leaves x and y unchanged where it reads nothing; SetPos also drops any curve,
            // so the elements made next stay still.
            std::sscanf(value.c_str(), "%i %i", &x, &y);
            m_trajectory.SetPos(x, y);
            break;
        }
        case K_VECTOR: {
            int v[4] = {0, 0, 0, 0};
            std::sscanf(value.c_str(), "%i %i %i %i", &v[0], &v[1], &v[2], &v[3]);
            m_trajectory.SetVector(v[0], v[1], v[2], v[3]);
            break;
        }
        case K_IMAGE: {
            // Outside BeginBlock/EndBlock, the element made before this one is first closed into a
            // block of its own.
            if (!m_explicitBlock) closeBlock();
            aImage* image = m_images != nullptr && m_images->IsImageExist(value, m_imageGroup)
                                ? m_images->GetImage(value, m_imageGroup)
                                : nullptr;
            // Unlike a missing text, a missing picture makes no element at all, so Size and Label
            // that follow apply to the element before it.
            if (image == nullptr) {
                complain("image '" + value + "' of group '" + m_imageGroup + "' not found!");
                break;
            }
            auto element = std::make_unique<Element>(image);
            // The angle, like every setting that addElement passes on, is taken now; a later Angle
            // key affects only elements made after it.
            element->SetAngle(m_angle);
            addElement(std::move(element));
            break;
        }
        case K_IMAGEGROUP: m_imageGroup = value; break;
        case K_ANGLE: m_angle = toFloat(value); break;
        case K_TEXT: {
            if (!m_explicitBlock) closeBlock();
            // A missing text keeps its place in the show, empty, so that
            // the layout and timing stay as written.
            const std::wstring* text = m_locale != nullptr ? m_locale->isStringExist(value, "") : nullptr;
            if (text == nullptr) complain("text '" + value + "' not found!");
            addElement(std::make_unique<Element>(text != nullptr ? *text : std::wstring()));
            break;
        }
        case K_STYLE: {
            const auto found = m_styles.find(value);
            if (found != m_styles.end())
                m_style = *found->second;
            else
                complain("style '" + value + "' not found!");
            break;
        }
        case K_SIZE:
            // Size goes to the element made last, even if that element's block has already been
            // closed.
            if (m_lastElement != nullptr)
                m_lastElement->SetSize(toFloat(value));
            else
                complain("'Size' before any element is ignored");
            break;
        case K_ALIGNH: {
            int align = 0;
            if (readAlignment(value, align))
                m_alignH = static_cast<TALIGN>(align);
            else
                complain("'" + name + "' " + value + " is not 0, 1 or 2; ignored");
            break;
        }
        case K_ALIGNV:
            // closeBlock reads m_alignV only when it runs. Outside an explicit block, an AlignV
            // placed after an element but before the next element still places that element's
            // block.
            if (!readAlignment(value, m_alignV)) complain("'" + name + "' " + value + " is not 0, 1 or 2; ignored");
            break;
        case K_INTERVALASPIX: m_intervalAsPixels = aOptionsFile::toInt(value) != 0; break;
        case K_INTERVAL: m_interval = toFloat(value); break;
        case K_LABEL:
            // The label gets the index that the open block will take when closeBlock pushes it; if
            // the open block is empty, that is the index of the next block made.
            m_labels[value] = m_blocks.size();
            m_block.labelled = true;
            break;
        case K_STARTAFTER: {
            const auto found = m_labels.find(value);
            if (found == m_labels.end()) {
                complain("label '" + value + "' not found!");
            } else if (found->second >= m_blocks.size()) {
                // A block cannot wait for itself: it would never start.
                complain("label '" + value + "' names this block itself; ignored");
            } else {
                // Only the open block records the label. startNext will not start this block from
                // its predecessor; only startBlock of the labelled block starts it.
                m_block.startAfter = static_cast<int>(found->second);
            }
            break;
        }
        case K_STARTAFTERTIME: m_block.startAfterTime = toFloat(value); break;
        default:  // Curve, Font, Color, Speed: nothing to do here
            break;
    }
}

void UCredits::addElement(std::unique_ptr<Element> element) {
    // The element takes the working trajectory, style, interval and horizontal alignment as they
    // stand at this moment.
    element->SetParameters(m_trajectory, m_style, m_interval, m_intervalAsPixels, m_alignH);
    m_lastElement = element.get();
    m_block.elements.push_back(std::move(element));
}

void UCredits::closeBlock() {
    // An empty block is never stored, so BeginBlock right after a close, or EndBlock at the end of
    // the script, adds nothing.
    if (m_block.elements.empty()) return;
    // Moving elements take their place from their curve. A fixed block is stacked from its first
    // element's y: for example, with heights 20 and 30, a gap of 10 and y 100, the total is 60;
    // AlignV 1 puts the elements at 70 and 100, and AlignV 2 at 40 and 70.
    if (!m_block.elements.front()->IsMoving()) {
        int total = 0;
        for (size_t i = 0; i < m_block.elements.size(); ++i) {
            total += m_block.elements[i]->GetHeight();
            // The gap after the last element is left out of the height that is centred or aligned.
            if (i + 1 < m_block.elements.size()) total += m_block.elements[i]->GetGap();
        }
        int y = m_block.elements.front()->GetTrajectory().y;
        if (m_alignV == 1)
            y -= total / 2;
        else if (m_alignV == 2)
            y -= total;
        for (const auto& element : m_block.elements) {
            element->SetY(y);
            y += element->GetHeight() + element->GetGap();
        }
    }
    m_block.state = SPOOL_EL::STATE_WAITING;
    m_blocks.push_back(std::move(m_block));
    m_block = SPOOL_EL();
}

void UCredits::startBlock(size_t index) {
    SPOOL_EL& block = m_blocks[index];
    block.state = SPOOL_EL::STATE_RUNNING;
    // With no StartAfterTime the timer starts at -1, which Update never counts down.
    block.timer = block.startAfterTime;
    for (const auto& element : block.elements) element->Start();
    if (!block.labelled) return;
    // Each later block whose StartAfter names this one starts now. startNext(later - 1, true)
    // starts exactly block later, forced past its StartAfter check, but only if that block is
    // still waiting.
    for (size_t later = index + 1; later < m_blocks.size(); ++later)
        if (m_blocks[later].startAfter == static_cast<int>(index)) startNext(later - 1, true);
}

void UCredits::startNext(size_t index, bool force) {
    const size_t next = index + 1;
    if (next >= m_blocks.size()) return;
    const SPOOL_EL& block = m_blocks[next];
    if (block.state != SPOOL_EL::STATE_WAITING) return;
    // A block with StartAfter is not started by the block before it; only the forced call from its
    // labelled block starts it.
    if (block.startAfter != -1 && !force) return;
    startBlock(next);
}

void UCredits::Start() {
    // Resetting every state lets Start replay a show that has already run.
    for (SPOOL_EL& block : m_blocks) block.state = SPOOL_EL::STATE_WAITING;
    // The first block starts as every other one does, with the blocks that
    // wait for it when it is labelled.
    if (!m_blocks.empty()) startBlock(0);
}

bool UCredits::Update(float seconds) {
    // running is measured before any block advances. The call in which the last block finishes
    // still returns false, and the next call returns true; before Start, Update returns true at
    // once.
    bool running = false;
    for (const SPOOL_EL& block : m_blocks)
        if (block.state == SPOOL_EL::STATE_RUNNING) running = true;

    // A block started during this loop lies at a higher index, so it gets its first update in the
    // same call.
    for (size_t i = 0; i < m_blocks.size(); ++i) {
        SPOOL_EL& block = m_blocks[i];
        if (block.state != SPOOL_EL::STATE_RUNNING) continue;
        // The next block starts once the timer falls below 0, and only once. For example,
        // StartAfterTime 2 with steps of 0.5 leaves the timer at 0 after four calls and at -0.5
        // after the fifth, which starts the next block.
        if (block.startAfterTime != -1.0f && block.timer >= 0) {
            block.timer -= seconds;
            if (block.timer < 0) startNext(i, false);
        }
        int firstState = 0;
        bool finished = true;
        // Only the first element's state decides PASSED; every element must be FINISHED for the
        // block to finish.
        for (size_t e = block.elements.size(); e-- > 0;) {
            const int state = block.elements[e]->Update(seconds);
            if (e == 0) firstState = state;
            if (state != Element::STATE_FINISHED) finished = false;
        }
        // startNext does nothing to a next block that is already running, so the PASSED state
        // being reported again in later frames starts nothing new.
        if (firstState == Element::STATE_PASSED) startNext(i, false);
        if (finished) {
            block.state = SPOOL_EL::STATE_FINISHED;
            startNext(i, false);
        }
    }
    return !running;
}

void UCredits::Render() {
    // Blocks and elements are drawn from last to first, so block 0 and each block's first element
    // are drawn after the others.
    for (size_t i = m_blocks.size(); i-- > 0;) {
        const SPOOL_EL& block = m_blocks[i];
        if (block.state != SPOOL_EL::STATE_RUNNING) continue;
        for (size_t e = block.elements.size(); e-- > 0;) block.elements[e]->Render();
    }
}

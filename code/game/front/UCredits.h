#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/front/Element.h"
#include "game/front/tagStyle.h"
#include "game/front/tagTrajectory.h"

class aFont;
class aImageManager;
class aLocaleServer;
class aOptionsFile;

// The credits roll: a show of text lines and pictures described by one
// options file, so that each language lays out its own credits.
//
//   [Fonts]        Name = fonts:Title.ini        ; any number
//   [Style]        Name, Font, Size, Color (hexadecimal AARRGGBB)
//   [Trajectory]   Name, then Curve = file.trj   ; moving along a trajectory file
//                  or Pos = x y, FadeUpTime, FadeDnTime, Period   ; fixed and fading
//                  or Vector = x1 y1 x2 y2, Speed                 ; moving along a line
//   [Loc]          File = language:Text/Credits.txt               ; the texts' keys
//   [Main]         the script, read key by key in file order
//
// The script's keys set the current trajectory, style, alignment, interval,
// picture group and angle, and make elements ("Text" by text key, "Image"
// by picture name) with them. Outside BeginBlock/EndBlock each element is
// a block of its own; blocks play one after another: a block of moving
// elements lets the next start once it has moved up by its height and gap,
// a block of fixed elements (stacked from the first one's y by AlignV) lets
// the next start when it is done, or StartAfterTime seconds after it began.
// "Label" names a block and "StartAfter" makes a later block start with it.
//
// Every problem in the file is logged with the file's name and the key,
// and reading goes on without that key: an unknown key, font, style,
// trajectory, label, text or picture, a size with no element before it, an
// alignment out of range, a speed that would never move. A script that
// makes no element gives a roll that is over at once.
class UCredits {
public:
    // A block of elements played together.
    struct SPOOL_EL {
        enum STATE { STATE_FINISHED = -1, STATE_RUNNING = 0, STATE_WAITING = 1 };

        std::vector<std::unique_ptr<UniversalCredits::Element>> elements;
        // The labelled block this one starts with, -1 for none.
        int startAfter = -1;
        // Seconds after which the next block starts, -1 for none.
        float startAfterTime = -1.0f;
        float timer = 0;
        bool labelled = false;
        int state = STATE_WAITING;
    };

    UCredits(const std::string& file, aImageManager* images);
    ~UCredits();
    UCredits(const UCredits&) = delete;
    UCredits& operator=(const UCredits&) = delete;

    // Plays the show from its first block.
    void Start();
    // Advances the show; true when nothing was running any more.
    bool Update(float seconds);
    void Render();

    const std::vector<SPOOL_EL>& GetBlocks() const { return m_blocks; }

private:
    void readFonts(aOptionsFile& options);
    void readStyle(aOptionsFile& options);
    void readTrajectory(aOptionsFile& options);
    void readMain(aOptionsFile& options);
    void runKey(int key, const std::string& name, const std::string& value);
    void addElement(std::unique_ptr<UniversalCredits::Element> element);
    void closeBlock();
    void startBlock(size_t index);
    void startNext(size_t index, bool force);
    // One log line naming the file.
    void complain(const std::string& message) const;

    std::string m_file;
    aImageManager* m_images = nullptr;
    aLocaleServer* m_locale = nullptr;

    // What the script builds with.
    SPOOL_EL m_block;
    bool m_explicitBlock = false;
    UniversalCredits::tagTrajectory m_trajectory;
    UniversalCredits::tagStyle m_style;
    bool m_intervalAsPixels = false;
    float m_interval = 0.5f;
    float m_angle = 0;
    UniversalCredits::TALIGN m_alignH = UniversalCredits::TALIGN_LEFT;
    int m_alignV = 0;
    std::string m_imageGroup;
    UniversalCredits::Element* m_lastElement = nullptr;

    std::map<std::string, std::unique_ptr<aFont>> m_fonts;
    std::map<std::string, std::unique_ptr<UniversalCredits::tagStyle>> m_styles;
    std::map<std::string, std::unique_ptr<UniversalCredits::tagTrajectory>> m_trajectories;
    std::map<std::string, int> m_keys;
    std::map<std::string, size_t> m_labels;
    std::vector<SPOOL_EL> m_blocks;
};

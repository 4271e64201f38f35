#!/usr/bin/env bash
# The splash screens shown at start-up and the credits roll.
#   ../SplashScr/settings.ini          the three splashes, in order
#   ../SplashScr/brasswick.png         720x320  the studio's brass mark (on alpha)
#   ../SplashScr/brasswick_chime.ogg   the two-note chime under it
#   ../SplashScr/vorn_card.png         560x240  "made with the vorn engine" (on alpha)
#   ../SplashScr/fog_title.ogv         480x270, 2.5 s  the game's title out of the fog
#   Language/English/credits.ini       the roll's fonts, styles, trajectories and script
#   Language/English/Text/Credits.txt  its texts
#   Language/English/credits_roll.trj  the path of the rolling lines, a trajectory file
#   Images/Menu/credits_band.png       720x660  the soft dark band behind the roll
# SplashScr/ lies in the data tree's home folder, beside GameData/ ($OUT);
# $SPLASH_OUT writes it elsewhere.
source "$(dirname "$0")/lib.sh"
source "$HERE/ui-lib.sh"
SPLASH=${SPLASH_OUT:-$(dirname "$OUT")/SplashScr}
new_work
cd "$WORK"
mkdir -p "$SPLASH" "$LANG_DIR/Text"

# ---- the studio's mark ----------------------------------------------------------
# A brass gear beside the name in metal letters, the same metal as the
# menu's title and brand, drawn on nothing: the splash's dark brown
# background (12 0C 08) shows around it.
W=720; H=320
convert -size ${W}x${H} xc:black -fill white -draw "$(gear 128 160 100 14)" \
    -fill black -draw "circle 128,160 128,206" -fill white -draw "circle 128,160 128,190" \
    -fill black -draw "circle 128,160 128,172" \
    -draw "polygon 124,160 132,160 130,84 126,84" -draw "polygon 128,156 128,164 176,162 176,158" mark_gear.miff
convert -size ${W}x${H} xc:black -font "$SERIF_BOLD" -fill white -pointsize 74 -gravity northwest \
    -annotate +250+92 "Brasswick" -pointsize 38 -annotate +258+184 "S T U D I O" mark_words.miff
convert mark_gear.miff mark_words.miff -compose lighten -composite mark_all.miff
brass $W $H mark_fill.miff
metal_text mark_all.miff mark_fill.miff mark_metal.miff
# a thin gold rule under the name
convert -size ${W}x${H} xc:none -fill '#d8b060' -draw "rectangle 256,240 664,241" \
    -draw "circle 252,240.5 252,243" -draw "circle 668,240.5 668,243" mark_rule.miff
png mark_rule.miff mark_metal.miff -composite "$SPLASH/brasswick.png"

# its chime: a clock's two notes, the second lower, with a little room
sox -R -V1 -r 44100 -n -c 1 n1.wav synth 1.6 sine 1318.5 sine 2637 remix 1v0.5,2v0.12 fade l 0.004 1.6 1.55
sox -R -V1 -r 44100 -n -c 1 n2.wav synth 1.8 sine 987.8 sine 1975.5 remix 1v0.5,2v0.12 fade l 0.004 1.8 1.75
sox -R -V1 -m n1.wav "|sox -R -V1 n2.wav -p pad 0.35" chime.wav reverb 35 50 60 gain -n -4
sox -R -V1 chime.wav -b 16 -e signed-integer chime16.wav
oggenc -Q -q 2 --serial 4243 -o "$SPLASH/brasswick_chime.ogg" chime16.wav

# ---- the engine's card ------------------------------------------------------------
# Cream letters on nothing, over the foggy blue of its background (10 20 2C).
W=560; H=240
convert -size ${W}x${H} xc:none -font "$SERIF" -fill '#c8d4dc' -pointsize 26 -gravity north \
    -annotate +0+22 "made with the" \
    -font "$SERIF_BOLD" -fill '#f4ecd8' -pointsize 96 -annotate +0+56 "vorn" \
    -font "$SERIF" -fill '#c8d4dc' -pointsize 26 -annotate +0+176 "engine" card_words.miff
convert card_words.miff -alpha extract -blur 0x6 -level 0,70% card_glow_a.miff
convert -size ${W}x${H} xc:'#8fb4d0' card_glow_a.miff -alpha off -compose copy_opacity -composite card_glow.miff
convert -size ${W}x${H} xc:none -fill none -stroke '#8aa4b8' -strokewidth 1.5 \
    -draw "line 120,164 440,164" -draw "line 120,170 440,170" card_rule.miff
png card_glow.miff card_rule.miff -composite card_words.miff -composite "$SPLASH/vorn_card.png"

# ---- the title out of the fog: a movie --------------------------------------------
# 30 pictures at 12 a second: fog drifting past a gas lamp's glow while the
# game's name comes through it; the edges fade into the splash's background
# (05 08 0C), so the centred movie has no border.
W=480; H=270; FRAMES=30
convert -seed 31 -size 240x135 plasma:grey50-grey50 -blur 0x6 -colorspace gray -resize 960x270! \
    -level 30%,75% fog.miff
convert -size ${W}x${H} radial-gradient:white-black -evaluate pow 2.5 +level-colors black,'#b08850' lamp.miff
convert -size ${W}x${H} xc:black -font "$SERIF_BOLD" -fill white -pointsize 32 -gravity center \
    -annotate +0-8 "The Clockmaker's Secret" -font "$SERIF" -pointsize 18 -annotate +0+36 "a mystery in the fog" \
    title_mask.miff
convert -size ${W}x${H} radial-gradient:white-black -level 0,60% vignette.miff
mkdir -p frames
for k in $(seq 0 $((FRAMES - 1))); do
    # the fog drifts left, the name grows out of it over the first two seconds
    a=$(awk -v k=$k 'BEGIN{ v=k/24; if (v>1) v=1; printf "%.3f", v*v*(3-2*v) }')
    convert fog.miff -crop ${W}x${H}+$((k * 8))+0 +repage -colorspace sRGB -type TrueColor \
        +level-colors '#05080c','#3c4a58' fog_k.miff
    convert fog_k.miff lamp.miff -compose screen -composite \
        \( -size ${W}x${H} xc:'#f4e2b8' \( title_mask.miff -evaluate multiply "$a" \) -alpha off \
           -compose copy_opacity -composite \) -compose over -composite frame_k.miff
    # into the background colour towards the edges
    convert -size ${W}x${H} xc:'#05080c' frame_k.miff vignette.miff -composite -depth 8 \
        "frames/f$(printf %03d $k).png"
done
ffmpeg -nostdin -loglevel error -y -framerate 12 -i frames/f%03d.png \
    -c:v libtheora -q:v 5 -g 12 -pix_fmt yuv420p -bitexact -map_metadata -1 "$SPLASH/fog_title.ogv"

cat > "$SPLASH/settings.ini" <<'INI'
; The splash screens, shown in this order when Game.ini has SplashScrEnabled = 1.
; Files are relative to this folder; colours are AARRGGBB in hexadecimal.
; skip: 0 cannot be cut short, 1 a click, Space or Escape ends the splash,
; 2 the same and the rest of the splashes are left out.

[splash]
image = brasswick.png
sound = brasswick_chime.ogg
video = 0
centered = 1
skip = 1
fadeintime = 0.5
showtime = 1.5
fadeouttime = 0.5
fadeincolor = FF120C08
fadeoutcolor = FF000000

[splash]
image = vorn_card.png
sound =
video = 0
centered = 1
skip = 1
fadeintime = 0.5
showtime = 1.5
fadeouttime = 0.5
fadeincolor = FF10202C
fadeoutcolor = FF000000

[splash]
image = fog_title.ogv
sound =
video = 1
centered = 1
skip = 2
fadeintime = 0.5
showtime = 1.5
fadeouttime = 0.5
fadeincolor = FF05080C
fadeoutcolor = FF000000
INI

# ---- the credits -------------------------------------------------------------------
# The rolling lines go straight up the middle of the screen, from below the
# menu's clipped area (y 690) to above it (y 53).
python3 - "$LANG_DIR/credits_roll.trj" <<'PY'
import struct, sys
knots = [(512, 700), (512, 480), (512, 260), (512, 20)]
# count 3; block sizes; header (simple curve, open); knots; each knot straight
data = struct.pack('<4I', 3, 8, 8 * len(knots), 8 * len(knots)) + struct.pack('<2I', 0, 0)
data += b''.join(struct.pack('<2i', x, y) for x, y in knots)
data += b''.join(struct.pack('<2I', 1, 0) for _ in knots)
open(sys.argv[1], 'wb').write(data)
PY

# The roll passes over the bright shop sign of the menu's street: a soft
# dark band, its edges feathered into the picture, keeps the lines readable.
mkdir -p "$OUT/Images/Menu"
convert -size 720x660 xc:none -fill 'rgba(6,8,12,0.72)' -draw "roundrectangle 60,30 660,630 40,40" \
    -channel A -blur 0x34 +channel band.miff
png band.miff "$OUT/Images/Menu/credits_band.png"

cat > "$LANG_DIR/Text/Credits.txt" <<'TXT'
; The credits roll's lines (credits.ini names them).
CR_TITLE "The Clockmaker's Secret"
CR_SUBTITLE "a demo mystery in a foggy, gaslit town"
CR_STUDIO "Brasswick Studio"
CR_ROLE_STORY "Story and game design"
CR_ROLE_ENGINE "Engine and tools"
CR_ROLE_ART "Pictures, movies and fonts"
CR_ROLE_SOUND "Sound and music"
CR_VORN_TEAM "the vorn team"
CR_ART_HOW "drawn by scripts with ImageMagick and FFmpeg"
CR_SOUND_HOW "made with sox and oggenc"
CR_ROLE_TOOLS "Made with"
CR_TOOL_IMAGEMAGICK "ImageMagick"
CR_TOOL_FFMPEG "FFmpeg"
CR_TOOL_SOX "sox"
CR_TOOL_VORBIS "oggenc and libvorbis"
CR_TOOL_SDL "SDL2"
CR_TOOL_MESA "Mesa"
CR_TOOL_PNG "libpng"
CR_TOOL_JPEG "libjpeg-turbo and libmng"
CR_TOOL_ZIP "zlib and zziplib"
CR_TOOL_BOOST "Boost"
CR_TOOL_CMAKE "CMake and GoogleTest"
CR_ROLE_FONTS "Typefaces"
CR_FONTS "DejaVu Serif and DejaVu Sans"
CR_BLANK ""
CR_THANKS "Thank you for playing"
CR_THANKS_NOTE "The case continues..."
TXT

cat > "$LANG_DIR/credits.ini" <<'INI'
; The credits roll, drawn over the main menu. An opening card fades in and
; out in the middle, the lines roll up the screen, and a closing card
; follows once the last line has left.

[Fonts]
Title = fonts:Title.ini
SerifBold = fonts:SerifBold.ini
Serif = fonts:Serif.ini
Small = fonts:Small.ini

[Style]
Name = Heading
Font = Title
Size = 1
Color = FFE8C878

[Style]
Name = Role
Font = Small
Size = 1
Color = FFB8A888

[Style]
Name = Name
Font = SerifBold
Size = 1
Color = FFF4ECD8

[Style]
Name = Note
Font = Serif
Size = 1
Color = FFC8BCA8

[Trajectory]
Name = Roll
Curve = language:credits_roll.trj

[Trajectory]
Name = Card
Pos = 512 372
FadeUpTime = 1.0
FadeDnTime = 1.0
Period = 3.0

; the band under the roll: it fades in with the opening card and out
; after the closing card has gone
[Trajectory]
Name = Band
Pos = 512 372
FadeUpTime = 1.5
FadeDnTime = 1.5
Period = 84.8

[Loc]
File = language:Text/Credits.txt

[Main]
; the opening card; the roll starts below it after four seconds
Trajectory = Card
AlignH = 1
AlignV = 1
IntervalAsPix = 1
Interval = 14
BeginBlock = 1
Label = Opening
Style = Heading
Text = CR_TITLE
Style = Note
Text = CR_SUBTITLE
StartAfterTime = 4.0
EndBlock = 1

; the roll: every line a block of its own; the next line follows once this
; one has moved up by its height and its gap (the interval times its height)
Trajectory = Roll
IntervalAsPix = 0
Style = Heading
Interval = 1.5
Text = CR_STUDIO
Style = Role
Interval = 0.3
Text = CR_ROLE_STORY
Style = Name
Interval = 1.5
Text = CR_VORN_TEAM
Style = Role
Interval = 0.3
Text = CR_ROLE_ENGINE
Style = Name
Interval = 1.5
Text = CR_VORN_TEAM
Style = Role
Interval = 0.3
Text = CR_ROLE_ART
Style = Note
Interval = 1.5
Text = CR_ART_HOW
Style = Role
Interval = 0.3
Text = CR_ROLE_SOUND
Style = Note
Interval = 1.5
Text = CR_SOUND_HOW
Style = Role
Interval = 0.5
Text = CR_ROLE_TOOLS
Style = Name
Interval = 0.3
Text = CR_TOOL_IMAGEMAGICK
Text = CR_TOOL_FFMPEG
Text = CR_TOOL_SOX
Text = CR_TOOL_VORBIS
Text = CR_TOOL_SDL
Text = CR_TOOL_MESA
Text = CR_TOOL_PNG
Text = CR_TOOL_JPEG
Text = CR_TOOL_ZIP
Text = CR_TOOL_BOOST
Interval = 1.5
Text = CR_TOOL_CMAKE
Style = Role
Interval = 0.3
Text = CR_ROLE_FONTS
Style = Name
Text = CR_FONTS
; an empty line whose gap is the screen: the closing card waits until the
; roll has left
IntervalAsPix = 1
Interval = 640
Text = CR_BLANK

; the closing card
Trajectory = Card
Interval = 18
BeginBlock = 1
Style = Heading
Text = CR_THANKS
Style = Note
Text = CR_THANKS_NOTE
EndBlock = 1

; the band, last so that it is drawn under everything; it starts with the
; opening card
Trajectory = Band
ImageGroup = Menu
BeginBlock = 1
StartAfter = Opening
Image = credits_band
EndBlock = 1
INI

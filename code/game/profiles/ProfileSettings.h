#pragma once

class Profile;

// Puts a profile's settings into effect: its volumes into every sound and
// all music of the resource manager, its full-screen flag into the graph
// server. Whoever makes a profile current or changes it (the options
// dialog, the shell when the profiles dialog closes, the shell once the
// resources are loaded) applies it here, and nowhere else. A missing
// resource manager or graph server is skipped.
class ProfileSettings {
public:
    // The volumes, then the display mode when the graph server's differs;
    // a run with --windowed keeps its window whatever the profile says.
    static void Apply(const Profile& profile);
    // The volumes alone.
    static void ApplyVolumes(const Profile& profile);
};

/*
 * A splash player that does nothing: every method is empty, IsPlaying and Update always return
 * false.
 */
#pragma once
// placeholder until the splash screens land
#include <string>
class SplashManager {
public:
    explicit SplashManager(const std::string&) {}
    virtual ~SplashManager() = default;
    void SetSoundVolume(float) {}
    void Play(bool) {}
    bool IsPlaying() const { return false; }
    bool Update(float) { return false; }
    void Render() {}
};

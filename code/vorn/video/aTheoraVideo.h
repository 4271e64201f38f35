#pragma once

#include <memory>
#include <string>

#include "device/D3DXVECTOR2.h"
#include "vorn/kernel/aCriticalSection.h"
#include "vorn/kernel/aRect.h"

class aFile;
class aImage;
class aMovie;

// Plays a movie file into an image that draws like any other. The whole
// file is read into memory (assign paths and archives apply); Update
// advances the movie's own clock and, at most once per time unit of the
// movie, decodes up to the picture due; only a picture the image does not
// hold yet is converted into the image's texture (and so uploaded).
class aTheoraVideo : public aCriticalSection {
public:
    aTheoraVideo();
    ~aTheoraVideo() override;

    // Stops what is playing and starts `fileName` at its beginning. False
    // when the file cannot be read or holds no movie that decodes.
    bool Play(const std::string& fileName, bool loop);
    // Releases the movie, its decoder and its file; the image keeps the last
    // picture.
    void Stop();
    void Update(float seconds);
    void Draw(float x, float y, unsigned long colour = 0xFFFFFFFF, const aRect* rect = nullptr,
              const D3DXVECTOR2* scale = nullptr, float angle = 0, const D3DXVECTOR2* centre = nullptr);

    // Every pixel of the picture the image holds is opaque (a movie
    // without alpha; the image without an effect): drawn at full alpha it
    // hides what lies beneath.
    bool IsOpaque() const;
    int GetWidth() const;
    int GetHeight() const;
    // The image that receives the pictures.
    aImage& GetImage() { return *frameImage; }

private:
    void decodeFrame(double seconds);

    std::unique_ptr<aMovie> movie;
    // The movie file in memory while a movie is loaded; null otherwise.
    std::unique_ptr<aFile> file;
    bool loop = false;
    std::unique_ptr<aImage> frameImage;
    float framePeriod = 0;
    float elapsed = 0;
    // Seconds since the movie's beginning on its own clock.
    double movieTime = 0;
    // Seconds passed since the last decode, not yet added to movieTime.
    double pending = 0;
};

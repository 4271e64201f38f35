#include "vorn/video/aTheoraVideo.h"

#include <cmath>

#include "vorn/file/aFile.h"
#include "vorn/gfx/aImage.h"
#include "vorn/kernel/aLog.h"
#include "vorn/video/aMovie.h"

aTheoraVideo::aTheoraVideo() : movie(std::make_unique<aMovie>()), frameImage(std::make_unique<aImage>()) {}

aTheoraVideo::~aTheoraVideo() { Stop(); }

bool aTheoraVideo::Play(const std::string& fileName, bool loopMovie) {
    Stop();
    // aFile expands the name through the file server and finds it in
    // archives too.
    auto data = std::make_unique<aFile>();
    if (!data->load(fileName)) {
        a_log("File open error!");
        return false;
    }
    if (!movie->open(data->data(), data->getSize())) {
        a_log("aTheoraVideo::Play - cannot decode movie \"%s\"", fileName.c_str());
        return false;
    }
    file = std::move(data);

    // Without a graph server there is no texture; the movie still runs and
    // the image stays empty.
    frameImage->create(static_cast<uint32_t>(movie->width()), static_cast<uint32_t>(movie->height()));
    framePeriod = static_cast<float>(1.0 / movie->timeScale());
    elapsed = framePeriod;
    movieTime = 0;
    pending = 0;
    loop = loopMovie;
    return true;
}

void aTheoraVideo::Stop() {
    if (file == nullptr) return;
    movie->close();
    file.reset();
}

void aTheoraVideo::Update(float seconds) {
    if (file == nullptr) return;
    elapsed += seconds;
    // Every second counts towards the movie's clock, also those of the
    // updates that decode nothing.
    pending += seconds;
    if (elapsed >= framePeriod) {
        elapsed = std::fmod(elapsed, framePeriod);
        const double step = pending;
        pending = 0;
        decodeFrame(step);
    }
}

void aTheoraVideo::decodeFrame(double seconds) {
    movieTime += seconds;
    double shown = movieTime;
    if (!(movieTime > 0)) {
        movieTime = 0;
        shown = 0;
    } else if (movieTime > movie->duration()) {
        // Past the end the last picture shows once; a looping movie then
        // starts again from its beginning.
        shown = movie->duration();
        if (loop) movieTime = 0;
    }
    // The picture the image holds is still the one showing: nothing is
    // converted, nor uploaded again.
    if (!movie->hasNewPicture(shown)) return;
    const aImage::ImageValue* value = frameImage->GetImageValue();
    // Writing clears the image's opaque mark: a picture that cannot be
    // decoded leaves the previous one in place, and its mark with it.
    const bool heldOpaque = frameImage->isOpaque();
    aImage::LockInfo pixels;
    if (value == nullptr || !value->hasBase() || !frameImage->lock(pixels)) return;
    const bool opaque = movie->render(shown, pixels.pixels, pixels.pitch) ? movie->drawnOpaque() : heldOpaque;
    // An opaque picture is drawn as such: without blending.
    frameImage->unlock(opaque);
}

void aTheoraVideo::Draw(float x, float y, unsigned long colour, const aRect* rect, const D3DXVECTOR2* scale,
                        float angle, const D3DXVECTOR2* centre) {
    const uint32_t argb = static_cast<uint32_t>(colour);
    if (rect != nullptr)
        frameImage->drawRectf(x, y, *rect, argb, scale, angle, centre);
    else
        frameImage->drawf(x, y, argb, scale, angle, centre);
}

bool aTheoraVideo::IsOpaque() const { return frameImage->isOpaque(); }

int aTheoraVideo::GetWidth() const { return movie->width(); }

int aTheoraVideo::GetHeight() const { return movie->height(); }

#pragma once

#include "device/D3DXCOLOR.h"
#include "device/D3DXVECTOR2.h"

// One particle of a particle system. Plain data: the system gives it its
// start values at birth, moves it every step and links it into either its
// list of live particles or its list of dead ones kept for reuse.
class aParticle {
public:
    float birthTime = 0;       // the system clock at birth
    float life = 0;            // seconds
    D3DXVECTOR2 origin;        // where the direction is measured from
    D3DXVECTOR2 direction;     // unit vector
    D3DXVECTOR2 acceleration;  // constant, pixels per second squared
    float tangentialAcceleration = 0;
    float radialAcceleration = 0;
    bool spinByDirection = false;  // rotation follows the velocity
    D3DXCOLOR colorChange;         // per second
    float spinChange = 0;          // radians per second
    float sizeChange = 0;          // per second
    D3DXVECTOR2 velocity;          // pixels per second
    D3DXVECTOR2 position;          // screen pixels, y downwards
    D3DXCOLOR color;
    float rotation = 0;         // radians
    float size = 0;             // scale of the texture rectangle
    aParticle* next = nullptr;  // in the live list or the free list
};

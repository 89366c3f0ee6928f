// Every picture of the saver, by group. Each group lives in its own source file.
#pragma once

#include <vector>

#include "picture.h"

namespace art {

std::vector<PictureSpec> NamedCast();         // GRONDEL, DRUBBLE, PIMSY, WOBBIN
std::vector<PictureSpec> RegularFish();       // FISH1 to FISH6
std::vector<PictureSpec> HunterAndPrey();     // HUNTER, EATING, PREY
std::vector<PictureSpec> SwordAndBlowfish();  // SWORD, BLOWFISH, BLOWUP
std::vector<PictureSpec> SquidAndBubbles();   // SQUID, BUBBLE1, BUBBLE2
std::vector<PictureSpec> Scenery();           // BOTTOM, CORAL1, CORAL2

// All of them, in the order of the resource script.
std::vector<PictureSpec> Catalogue();

// The saver's icon, drawn into a size x size square.
void DrawIcon(Ink& ink, double size);
std::vector<Rgb> IconColours();  // 16 entries, black first

}  // namespace art

/*
 * Calls each group function in turn and appends its pictures, so the order in the braces fixes the
 * result's order.
 */
#include "catalogue.h"

namespace art {

std::vector<PictureSpec> Catalogue() {
  std::vector<PictureSpec> all;
  for (auto group : {NamedCast, SquidAndBubbles, RegularFish, HunterAndPrey, SwordAndBlowfish, Scenery}) {
    std::vector<PictureSpec> pictures = group();
    all.insert(all.end(), pictures.begin(), pictures.end());
  }
  return all;
}

}  // namespace art

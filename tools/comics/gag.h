// A comic strip as data: its panels, who is in each, what they say, and the props around them.
// Positions are fractions of the panel (0,0 top left, 1,1 bottom right); sizes are fractions of
// the panel's height.
#pragma once

#include <string>
#include <vector>

namespace comics {

enum class Who { Grondel, Drubble, Pimsy, Wobbin, Fish, Hunter, Prey, Swordfish, Blowfish, Squid };
enum class Mood { Plain, Happy, Shocked, Angry, Sad, Sleepy, Smug };
// A look a character takes in one gag only.
enum class Variant {
  Usual,
  Trimmed,    // Grondel with his tuft cut off
  InTheDark,  // only Grondel's eyes and grin show
  Wobbling,   // Wobbin shaking, with wobble marks
};

struct Actor {
  Who who;
  double x, y;  // centre
  double size;
  bool facingLeft = false;
  Mood mood = Mood::Plain;
  bool zooming = false;  // speed lines behind it
  bool puffed = false;   // the blowfish blown up, the hunter bloated
  Variant variant = Variant::Usual;
};

enum class BalloonKind { Speech, Thought, Shout };

struct Balloon {
  int speaker;  // index into the panel's actors; -1 for no tail
  std::string text;
  double x, y;  // centre
  BalloonKind kind = BalloonKind::Speech;
};

enum class PropKind {
  Bubbles,  // a rising trail of bubbles; size is the largest bubble
  Weed,     // seaweed standing on the floor at x; size is its height
  Rock,     // a rock resting on the floor; size is its height
  Burst,    // a jagged star with text: "POP!"
  Ink,      // a cloud of squid ink
  Sound,    // lettering for a noise: "ZOOM"
  Sweat,    // drops of worry
  Stars,    // little stars of a bump or a daze
  Heart,
  Portrait,  // a framed painting of Wobbin, all wobbles
};

struct Prop {
  PropKind kind;
  double x, y;
  double size;
  std::string text = {};
  bool inFront = false;  // a rock drawn over the actors, as one a sword is stuck in
};

struct Panel {
  std::vector<Actor> actors = {};
  std::vector<Balloon> balloons = {};
  std::vector<Prop> props = {};
  std::string caption = {};  // a narrator's box in the top left corner
  bool floor = true;         // the sandy bottom along the panel's foot
  bool dark = false;         // the water filled with ink: black, no floor
};

struct Gag {
  std::string title;  // for the contact sheet and the reader of the source
  std::vector<Panel> panels;
};

// The 25 strips, in the order of their resource numbers.
const std::vector<Gag>& Gags();

}  // namespace comics

// The gags of the cartoon, one strip each. Lines are short on purpose: a strip must still read
// when the saver shrinks it to three quarters on a small screen.
#include "tools/comics/gag.h"

namespace comics {
namespace {

using enum Who;
using enum Mood;
using enum PropKind;
// An actor's direction is the fifth value in its braces, Actor::facingLeft, so true means left. A
// bare true further along is another field: in {Pimsy, 0.7, 0.55, 0.22, kRight, Happy, true} the
// last value is zooming, and Angry, false, true on the blowfish means not zooming but puffed.
constexpr bool kLeft = true;
// This equals the field's default, yet it has to be written out wherever a mood follows, because
// values without field names fill the struct from the front and none can be skipped.
constexpr bool kRight = false;
// BalloonKind is not among the enums opened by using enum above, so the kinds the gags need get
// short names here. Opening several enums in one namespace has a condition: a new enumerator in
// Who, Mood or PropKind must not share its name with one in the other two, or this file stops
// compiling.
constexpr BalloonKind kShout = BalloonKind::Shout;
// The kind is a balloon's fifth value, after speaker, text, x and y, and leaving it off gives
// Speech. It does not depend on there being a tail: "SURPRISE!" has speaker -1 and is still a
// kShout.
constexpr BalloonKind kThought = BalloonKind::Thought;

// Sets the look on its own copy of the actor and returns that. variant is the last field of Actor,
// so writing it in the braces would mean spelling out zooming and puffed as well. Going through a
// function lets a gag wrap the usual short braces, as in Wobbling({Wobbin, 0.8, 0.66, 0.34, kLeft,
// Happy}), where they build the Actor argument.
Actor WithVariant(Actor a, Variant v) {
  a.variant = v;
  return a;
}
// A look belongs to one actor in one panel and nothing carries it on, so a later panel that should
// still show the cut tuft must wrap its Grondel again. The helpers share their names with values
// of Variant, so Variant has to stay out of the using enum list: the names would clash in this
// namespace.
Actor Trimmed(Actor a) {
  return WithVariant(a, Variant::Trimmed);
}
// This changes the actor alone. The panel has to ask for black water itself, so "Hiding place"
// sets .dark = true beside the wrapped Grondel. That panel names its fields because dark is the
// last one, and props, caption and floor would otherwise have to be filled in first.
Actor InTheDark(Actor a) {
  return WithVariant(a, Variant::InTheDark);
}
// Leaves the mood to the braces, so a shaking Wobbin can be Happy, Smug or Sad. In "Hiccups" only
// the first panel wraps him; in the next two he is written plainly and has the usual look.
Actor Wobbling(Actor a) {
  return WithVariant(a, Variant::Wobbling);
}

// Nested braces stand for the structs of gag.h. After a title, {{{{ opens the panel list, a panel,
// its actor list and the first actor; with a helper such as Wobbling it is {{{, since the call
// gives the finished Actor. Inside a panel the lists come as actors, balloons, props, and those
// left off at the end stay empty. An empty {} in the middle keeps the place of the balloons: the
// "SWISH!" panel has props but no words, and without the {} its props would be taken for balloons.
std::vector<Gag> Build() {
  // The order here is the order of the resource numbers, so a gag put in the middle shifts the
  // ones after it. A balloon's speaker counts from 0 in its own panel's actors: in the second
  // panel of "Hide and seek" 2 is Grondel, listed after Pimsy and Wobbin, and moving him in the
  // list means renumbering the balloon. Positions scale with both sides of the panel but sizes
  // with its height alone: in a panel 300 by 200, {Squid, 0.72, 0.55, 0.35} is centred at (216,
  // 110) with a size of 70.
  return {
      {"Hide and seek",
       {{{{Grondel, 0.3, 0.64, 0.56, kRight, Sleepy}},
         {{0, "...98, 99, 100! Ready or not, here I come!", 0.66, 0.2}},
         {{Weed, 0.12, 0.9, 0.5}, {Weed, 0.88, 0.9, 0.45}}},
        {{{Pimsy, 0.22, 0.55, 0.22, kRight, Smug},
          {Wobbin, 0.62, 0.62, 0.3, kLeft, Happy},
          {Grondel, 0.84, 0.6, 0.62, kLeft, Plain}},
         {{2, "Hmm. Nobody here.", 0.64, 0.12}},
         {{Weed, 0.22, 0.9, 0.6}, {Rock, 0.62, 0.88, 0.08}}}}},

      {"A little off the top",
       {{{{Grondel, 0.28, 0.63, 0.56, kRight, Happy}, {Swordfish, 0.72, 0.7, 0.36, kLeft, Smug}},
         {{0, "Just a little off the tuft, please.", 0.3, 0.15}, {1, "Hold still.", 0.82, 0.2}}},
        {{{Grondel, 0.28, 0.63, 0.56, kRight, Shocked}, {Swordfish, 0.6, 0.2, 0.4, kLeft, Smug, true}},
         {},
         {{Sound, 0.72, 0.62, 0.24, "SWISH!"}}},
        {{Trimmed({Grondel, 0.2, 0.63, 0.56, kRight, Sad}),
          {Swordfish, 0.5, 0.64, 0.36, kLeft, Smug},
          {Wobbin, 0.87, 0.64, 0.32, kLeft, Shocked}},
         {{1, "Next!", 0.38, 0.16}, {2, "I'll come back later.", 0.78, 0.2}}}}},

      {"Vegetarian",
       {{{{Hunter, 0.32, 0.55, 0.38, kRight, Happy}, {Prey, 0.82, 0.6, 0.25, kLeft, Plain}},
         {{0, "Come closer, little one. I'm a vegetarian!", 0.35, 0.17}, {1, "Really?", 0.82, 0.26}}},
        {{{Hunter, 0.32, 0.58, 0.38, kRight, Plain}, {Prey, 0.85, 0.55, 0.2, kRight, Shocked, true}},
         {{1, "Nice try!", 0.75, 0.2}, {0, "Worth a shot.", 0.3, 0.2}}}}},

      {"A helping hand",
       {{{{Grondel, 0.25, 0.6, 0.62, kRight, Happy}, {Squid, 0.72, 0.55, 0.35, kRight, Plain}},
         {{0, "Squid, can you lend me a hand?", 0.3, 0.15}}},
        {{{Grondel, 0.25, 0.6, 0.62, kRight, Plain}, {Squid, 0.72, 0.55, 0.35, kRight, Smug}},
         {{1, "Sure! Left, right, or one of the other eight?", 0.6, 0.17}}}}},

      {"Sea legs",
       {{{{Drubble, 0.3, 0.62, 0.42, kRight, Angry}, Wobbling({Wobbin, 0.8, 0.66, 0.34, kLeft, Happy})},
         {{0, "Wobbin, stop wobbling!", 0.35, 0.17}}},
        {{{Drubble, 0.3, 0.62, 0.42, kRight, Plain}, Wobbling({Wobbin, 0.8, 0.66, 0.34, kLeft, Smug})},
         {{1, "I'm not wobbling. The sea is.", 0.55, 0.16}}},
        {{{Drubble, 0.32, 0.62, 0.45, kRight, Sleepy}},
         {{0, "...Now I feel seasick.", 0.75, 0.2}},
         {{Stars, 0.3, 0.22, 0.3}}}}},

      {"The race",
       {{{{Grondel, 0.2, 0.63, 0.56, kRight, Happy}, {Pimsy, 0.45, 0.6, 0.22, kRight, Smug}},
         {{0, "Pimsy, race you to the coral!", 0.6, 0.17}}},
        {{{Grondel, 0.2, 0.63, 0.56, kRight, Shocked}, {Pimsy, 0.7, 0.55, 0.22, kRight, Happy, true}},
         {},
         {{Sound, 0.62, 0.3, 0.28, "ZOOM!"}}},
        {{{Grondel, 0.25, 0.63, 0.56, kRight, Sad}, {Pimsy, 0.82, 0.6, 0.22, kLeft, Smug}},
         {{1, "Done. Twice.", 0.78, 0.2}, {0, "I didn't say go...", 0.32, 0.15}},
         {{Sweat, 0.12, 0.3, 0.12}}}}},

      {"Best bubble",
       {{{{Grondel, 0.18, 0.63, 0.56, kRight, Happy}},
         {{0, "Look! My best bubble ever!", 0.45, 0.15}},
         {{Bubbles, 0.84, 0.86, 0.22}}},
        {{{Grondel, 0.18, 0.63, 0.56, kRight, Happy}},
         {{0, "Goodbye, bubble! Write to me!", 0.5, 0.15}},
         {{Bubbles, 0.82, 0.4, 0.18}}},
        {{{Grondel, 0.45, 0.63, 0.56, kRight, Sad}}, {{0, "They never write.", 0.5, 0.15}}}}},

      {"Workout",
       {{{{Drubble, 0.4, 0.66, 0.4, kRight, Angry}},
         {{0, "Hnnng!", 0.78, 0.3, kShout}},
         {{Rock, 0.42, 0.42, 0.22, "", true}, {Sweat, 0.2, 0.45, 0.1}}},
        {{{Grondel, 0.2, 0.63, 0.56, kRight, Plain}, {Drubble, 0.72, 0.66, 0.38, kLeft, Plain}},
         {{0, "Why lift rocks?", 0.3, 0.15}, {1, "To get strong.", 0.75, 0.14}}},
        {{{Grondel, 0.2, 0.63, 0.56, kRight, Plain}, {Drubble, 0.72, 0.66, 0.38, kLeft, Sad}},
         {{0, "Why get strong?", 0.3, 0.15}, {1, "...To lift rocks.", 0.72, 0.15}}}}},

      {"Toothache",
       {{{{Hunter, 0.32, 0.6, 0.45, kRight, Sad}}, {{0, "Ow! My tooth!", 0.72, 0.22, kShout}}},
        {{{Prey, 0.16, 0.62, 0.25, kRight, Plain}, {Hunter, 0.68, 0.62, 0.45, kLeft, Sad}},
         {{0, "I could take a look...", 0.3, 0.17}, {1, "You'd do that?", 0.78, 0.2}}},
        {{{Prey, 0.08, 0.75, 0.15, kRight, Plain}, {Hunter, 0.68, 0.62, 0.45, kLeft, Plain}},
         {{0, "From over here. Say \"ahh\".", 0.38, 0.2}},
         {{Weed, 0.1, 0.95, 0.6}}}}},

      {"Notice me",
       {{{{Blowfish, 0.22, 0.7, 0.28, kRight, Sad}, {Fish, 0.85, 0.72, 0.2, kLeft, Sleepy}},
         {{0, "Nobody ever notices me.", 0.5, 0.22, kThought}}},
        {{{Blowfish, 0.3, 0.5, 0.42, kRight, Angry, false, true},
          {Fish, 0.8, 0.55, 0.25, kRight, Shocked, true}},
         {{0, "NOTICE ME!", 0.6, 0.15, kShout}}},
        {{{Blowfish, 0.4, 0.55, 0.42, kRight, Sad, false, true}}, {{0, "Too much?", 0.72, 0.2}}}}},

      {"Stuck up",
       {{{{Swordfish, 0.38, 0.55, 0.5, kRight, Smug}},
         {{0, "Sharp. Handsome. Pointy.", 0.5, 0.17, kThought}}},
        {{{Swordfish, 0.55, 0.55, 0.5, kRight, Shocked}},
         {{0, "...Also stuck.", 0.3, 0.17}},
         {{Rock, 0.95, 0.86, 0.6, "", true}, {Stars, 0.82, 0.35, 0.3}}}}},

      {"Weather report",
       {{{{Pimsy, 0.3, 0.78, 0.14, kRight, Happy}, {Grondel, 0.74, 0.5, 0.76, kLeft, Plain}},
         {{0, "Grondel, what's the weather like up there?", 0.25, 0.3}}},
        {{{Pimsy, 0.3, 0.78, 0.14, kRight, Plain}, {Grondel, 0.62, 0.5, 0.76, kLeft, Happy}},
         {{1, "Wet.", 0.85, 0.15}},
         {{Bubbles, 0.38, 0.32, 0.08}}}}},

      {"Hiding place",
       {{{{Grondel, 0.22, 0.63, 0.56, kRight, Happy}, {Squid, 0.75, 0.58, 0.34, kRight, Smug}},
         {{0, "Squid, hide me! Pimsy is coming!", 0.3, 0.15}, {1, "Leave it to me.", 0.8, 0.2}}},
        {{{Grondel, 0.22, 0.63, 0.56, kRight, Shocked}, {Squid, 0.82, 0.58, 0.34, kRight, Happy}},
         {},
         {{Ink, 0.3, 0.55, 0.95}, {Sound, 0.72, 0.22, 0.22, "SPLOOSH!"}}},
        Panel{.actors = {InTheDark({Grondel, 0.3, 0.75, 1.1, kRight, Happy})},
              .balloons = {{-1, "Found you, Grondel!", 0.72, 0.2}, {0, "How?!", 0.75, 0.6}},
              .dark = true}}},

      {"Ink art",
       {{{{Squid, 0.18, 0.62, 0.34, kLeft, Happy}, {Grondel, 0.84, 0.63, 0.56, kLeft, Plain}},
         {{0, "Ink art! Guess what it is.", 0.3, 0.15}, {1, "A storm cloud?", 0.78, 0.15}},
         {{Ink, 0.48, 0.64, 0.38}}},
        {{{Squid, 0.18, 0.62, 0.34, kLeft, Smug}, {Drubble, 0.84, 0.7, 0.34, kLeft, Angry}},
         {{0, "It's Drubble!", 0.25, 0.15}, {1, "I look NOTHING like that!", 0.7, 0.15}},
         {{Ink, 0.48, 0.64, 0.38}}},
        {{{Grondel, 0.16, 0.63, 0.56, kRight, Happy}, {Drubble, 0.84, 0.7, 0.34, kLeft, Angry}},
         {{0, "Oh! Now I see it.", 0.42, 0.15}},
         {{Ink, 0.48, 0.64, 0.38}, {Sound, 0.8, 0.3, 0.16, "GRRR!"}}}}},

      {"Portrait",
       {{{{Squid, 0.26, 0.62, 0.42, kLeft, Happy}, {Wobbin, 0.8, 0.64, 0.36, kLeft, Smug}},
         {{0, "Hold still, Wobbin. I'm painting you.", 0.33, 0.15}, {1, "I am still!", 0.82, 0.2}}},
        {{{Squid, 0.26, 0.62, 0.42, kLeft, Shocked}, Wobbling({Wobbin, 0.8, 0.64, 0.36, kLeft, Happy})},
         {{0, "Eight arms, and I still can't keep up!", 0.35, 0.15}}},
        {{{Squid, 0.19, 0.66, 0.36, kLeft, Smug}, {Wobbin, 0.88, 0.68, 0.3, kLeft, Shocked}},
         {{0, "Done! A perfect likeness.", 0.3, 0.15}, {1, "Must be the sea.", 0.78, 0.2}},
         {{Portrait, 0.56, 0.56, 0.85}}}}},

      {"Surprise",
       {{{{Grondel, 0.2, 0.63, 0.56, kRight, Happy}, {Drubble, 0.62, 0.66, 0.36, kRight, Smug}},
         {{0, "Shh! Here he comes!", 0.45, 0.15}}},
        {{{Grondel, 0.2, 0.63, 0.56, kRight, Happy},
          {Drubble, 0.5, 0.66, 0.36, kRight, Happy},
          {Blowfish, 0.84, 0.6, 0.3, kLeft, Shocked}},
         {{-1, "SURPRISE!", 0.45, 0.17, kShout}}},
        {{{Grondel, 0.13, 0.68, 0.46, kRight, Shocked},
          {Blowfish, 0.55, 0.58, 0.55, kLeft, Angry, false, true},
          {Drubble, 0.86, 0.72, 0.3, kLeft, Shocked}},
         {{1, "I HATE surprises.", 0.5, 0.15}}}}},

      {"Fast food",
       {{{{Hunter, 0.45, 0.58, 0.38, kRight, Smug}},
         {{0, "My doctor says I should eat more fast food.", 0.5, 0.17}}},
        {{{Hunter, 0.32, 0.58, 0.38, kRight, Shocked}, {Pimsy, 0.7, 0.6, 0.2, kRight, Happy, true}},
         {{0, "Not THAT fast!", 0.35, 0.17, kShout}},
         {{Sound, 0.74, 0.28, 0.2, "ZOOM!"}}}}},

      {"Group hug",
       {{{{Grondel, 0.16, 0.6, 0.62, kRight, Happy},
          {Drubble, 0.5, 0.62, 0.38, kLeft, Plain},
          {Wobbin, 0.8, 0.62, 0.32, kLeft, Happy}},
         {{0, "Group hug!", 0.3, 0.15}}},
        {{{Grondel, 0.12, 0.66, 0.52, kRight, Shocked},
          {Drubble, 0.38, 0.72, 0.3, kLeft, Angry},
          {Wobbin, 0.6, 0.73, 0.25, kLeft, Shocked},
          {Squid, 0.84, 0.68, 0.28, kRight, Happy}},
         {{1, "Who invited the octopus?", 0.27, 0.13}, {3, "Squid! Two more arms!", 0.77, 0.14}},
         {{Heart, 0.72, 0.42, 0.1}}}}},

      {"Jumpy",
       {{{{Prey, 0.5, 0.55, 0.25, kRight, Shocked}},
         {{0, "AAAH!", 0.25, 0.2, kShout}},
         {{Bubbles, 0.8, 0.75, 0.15}, {Sweat, 0.58, 0.3, 0.1}}},
        {{{Prey, 0.3, 0.55, 0.25, kRight, Shocked}, {Fish, 0.75, 0.55, 0.22, kLeft, Happy}},
         {{1, "Hi!", 0.82, 0.2}, {0, "AAAAAH!", 0.3, 0.2, kShout}}},
        {{{Prey, 0.8, 0.6, 0.25, kRight, Plain}, {Hunter, 0.3, 0.6, 0.42, kRight, Plain}},
         {{1, "Boo.", 0.25, 0.15}, {0, "Oh, it's only you.", 0.72, 0.18}}},
        {{{Prey, 0.8, 0.6, 0.25, kRight, Happy}, {Hunter, 0.3, 0.6, 0.42, kRight, Sad}},
         {{1, "...Only?", 0.3, 0.16}}}}},

      {"Counting",
       {{{{Wobbin, 0.3, 0.6, 0.32, kRight, Sad}, {Grondel, 0.78, 0.63, 0.56, kLeft, Plain}},
         {{0, "I can't sleep.", 0.3, 0.17}, {1, "Count fish.", 0.75, 0.15}}},
        {{{Wobbin, 0.2, 0.6, 0.32, kRight, Sleepy},
          {Fish, 0.5, 0.4, 0.18, kRight, Plain},
          {Fish, 0.72, 0.3, 0.18, kRight, Plain},
          {Fish, 0.9, 0.5, 0.18, kRight, Plain}},
         {{0, "One... two... three...", 0.45, 0.14}}},
        {{{Wobbin, 0.4, 0.58, 0.35, kRight, Shocked}}, {{0, "Now I'm hungry.", 0.65, 0.2}}}}},

      {"Bless you",
       {{{{Blowfish, 0.2, 0.66, 0.32, kRight, Sad}, {Swordfish, 0.72, 0.64, 0.42, kLeft, Smug}},
         {{0, "Promise you won't poke me.", 0.32, 0.17}, {1, "Promise.", 0.78, 0.2}}},
        {{{Blowfish, 0.25, 0.55, 0.35, kRight, Shocked}, {Swordfish, 0.72, 0.55, 0.45, kLeft, Sleepy}},
         {{1, "Ah... ah...", 0.72, 0.18}}},
        {{{Swordfish, 0.72, 0.76, 0.34, kLeft, Shocked}},
         {{0, "ACHOO!", 0.62, 0.24, kShout}},
         {{Burst, 0.25, 0.5, 0.6, "POP!"}}},
        {{{Swordfish, 0.6, 0.55, 0.45, kLeft, Smug}}, {{0, "...Bless me.", 0.35, 0.18}}}}},

      {"What is a Marbeck?",
       {{{{Grondel, 0.15, 0.63, 0.56, kRight, Plain}, {Drubble, 0.74, 0.66, 0.38, kLeft, Plain}},
         {{0, "Why is the show named after me?", 0.38, 0.15}, {1, "You're the star.", 0.84, 0.2}}},
        {{{Grondel, 0.15, 0.63, 0.56, kRight, Happy}, {Drubble, 0.74, 0.66, 0.38, kLeft, Plain}},
         {{0, "Then what's a Marbeck?", 0.44, 0.15}}},
        {{{Grondel, 0.15, 0.63, 0.56, kRight, Shocked}, {Drubble, 0.74, 0.66, 0.38, kLeft, Smug}},
         {{1, "Nobody knows. Keep smiling.", 0.5, 0.16}}}}},

      {"Camouflage",
       {{{{Squid, 0.4, 0.55, 0.4, kLeft, Smug}, {Grondel, 0.82, 0.63, 0.56, kLeft, Plain}},
         {{0, "Watch me blend in!", 0.35, 0.17}}},
        {{{Grondel, 0.82, 0.63, 0.56, kLeft, Happy}},
         {{0, "Wow! Just like a rock!", 0.6, 0.15}},
         {{Rock, 0.35, 0.86, 0.4}}},
        {{{Drubble, 0.35, 0.42, 0.42, kRight, Sleepy}, {Squid, 0.54, 0.86, 0.24, kRight, Shocked}},
         {{0, "Nice rock.", 0.75, 0.14}, {1, "Mmph!", 0.82, 0.55, kShout}},
         {{Rock, 0.35, 0.9, 0.3}}}}},

      {"Dessert",
       {{{{Hunter, 0.3, 0.58, 0.46, kRight, Happy, true}, {Blowfish, 0.82, 0.58, 0.3, kLeft, Shocked}}},
        {{{Hunter, 0.45, 0.6, 0.5, kRight, Shocked, false, true}},
         {{0, "Urp.", 0.85, 0.2}},
         {{Sound, 0.25, 0.22, 0.24, "GULP!"}}},
        {{{Hunter, 0.45, 0.3, 0.5, kRight, Sleepy, false, true}},
         {{0, "I'll skip dessert.", 0.5, 0.75}},
         {{Bubbles, 0.15, 0.8, 0.12}}}}},

      {"Hiccups",
       {{{Wobbling({Wobbin, 0.25, 0.64, 0.32, kRight, Sad}), {Drubble, 0.75, 0.64, 0.4, kLeft, Plain}},
         {{0, "Hic!", 0.22, 0.18, kShout}, {1, "I'll scare them away.", 0.7, 0.15}}},
        {{{Wobbin, 0.2, 0.64, 0.32, kRight, Shocked}, {Drubble, 0.55, 0.64, 0.44, kLeft, Angry, true}},
         {{1, "BOO!", 0.68, 0.2, kShout}},
         {{Stars, 0.2, 0.28, 0.28}}},
        {{{Wobbin, 0.25, 0.64, 0.32, kRight, Happy}, {Drubble, 0.72, 0.64, 0.4, kLeft, Shocked}},
         {{0, "They're gone!", 0.25, 0.16}, {1, "Hic!", 0.78, 0.2, kShout}}}}},
  };
}

}  // namespace

// Each call returns the same list, so references into it hold until the program's statics are
// destroyed at exit. The list is const: a caller that wants to move an actor must work on a copy
// of its own.
const std::vector<Gag>& Gags() {
  // Built on the first call and kept. A static inside a function is set up once even when several
  // threads arrive together, and it is ready for callers that run before main. Should Build throw,
  // for lack of memory say, the next call tries again.
  static const std::vector<Gag> gags = Build();
  return gags;
}

}  // namespace comics

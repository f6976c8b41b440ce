// GameArt: tells the art library which game class stands for which part of the artwork, so that
// the backgrounds' gallows, word rows, keyboard and read-outs come out as those classes.
#pragma once

class GameArt {
 public:
  static void registerClasses();
};

#pragma once
// "Demo": a small scene that shows the engine at work until the game's own scenes take over: a row
// of cookies on a panel, a cookie bobbing and one spinning (looped tweens), a filling bar, a title,
// a label and a button. A click on the button changes the label and punches the button's scale.
// Its words are the text table's ("demo.*"), in English when no table is loaded.
//
// Objects, for tests and tools: "Main Camera", "Panel", "Cookies/<colour>" (blue, green, orange,
// purple, red, yellow), "Bobbing Cookie", "Spinning Cookie", "Canvas/Title", "Canvas/Label",
// "Canvas/Button" (with "Canvas/Button/Caption"), "Canvas/Bar" over "Canvas/Bar Track".

#include <string>

inline constexpr const char* kDemoSceneName = "Demo";

// The label before any click, and after n clicks, in English (the words when no text table is
// loaded).
std::string DemoLabelText(int clicks);

void RegisterDemoScene();

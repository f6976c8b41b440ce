// Easing functions of tweens: linear, regular (quadratic) and strong (quintic), in, out, in-out.
#pragma once

enum class Ease { Linear, RegularIn, RegularOut, RegularInOut, StrongIn, StrongOut, StrongInOut };

// Eased progress for t in [0, 1].
double ease(Ease e, double t);

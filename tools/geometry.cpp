// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry.h"

#include <algorithm>

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

double smoothstep(double edge0, double edge1, double x) {
    double t = clamp01((x - edge0) / (edge1 - edge0));
    // This is the Hermite curve, with zero slope at both edges; halfway between the edges t is 0.5
    // and so is the result.
    return t * t * (3 - 2 * t);
}

// It removes the nearest whole number of turns. For example 3.5π gives round(1.75) = 2 turns, so
// it returns −0.5π.
double wrap(double angle) { return angle - 2 * kPi * std::round(angle / (2 * kPi)); }

double sdSegment(V2 p, V2 a, V2 b) {
    V2 pa = p - a, ba = b - a;
    // h is where p projects onto the segment, clamped to 0..1, so past either end the distance is
    // measured to that endpoint.
    double h = clamp01(dot(pa, ba) / dot(ba, ba));
    return length(pa - ba * h);
}

double sdRoundBox(V2 p, V2 half, double radius) {
    // q is p folded into the first quadrant and measured from where the corner circles' centres
    // sit. The positive parts give the distance outside, and the max term gives the negative
    // distance inside.
    V2 q{std::abs(p.x) - half.x + radius, std::abs(p.y) - half.y + radius};
    return length({std::max(q.x, 0.0), std::max(q.y, 0.0)}) + std::min(std::max(q.x, q.y), 0.0) - radius;
}

double sdPolygon(V2 p, std::span<const V2> v) {
    // Squared distances are kept until the end, starting from the first corner, so at least one
    // corner is needed.
    double d = dot(p - v[0], p - v[0]);
    double sign = 1;
    // j trails i, so each edge from v[j] to v[i] is visited once, including the closing edge from
    // the last corner back to the first.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        V2 e = v[j] - v[i], w = p - v[i];
        V2 b = w - e * clamp01(dot(w, e) / dot(e, e));
        d = std::min(d, dot(b, b));
        // Each edge crossed on the way out flips inside and outside.
        bool above = p.y >= v[i].y;
        bool below = p.y < v[j].y;
        bool left = e.x * w.y > e.y * w.x;
        if ((above && below && left) || (!above && !below && !left)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

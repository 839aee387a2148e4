// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_icon_svg.h"

#include "icon_layout.h"
#include "raster.h"

#include <cstdio>
#include <string>

using namespace icon_layout;

namespace {

// The document's side: one unit of the layout is this many user units.
constexpr double kSide = 256;

// A length of the layout as an SVG number, rounded so that a rebuild writes the same text.
std::string n(double units) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", units * kSide);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string hex(Rgb c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", toByte(c.r), toByte(c.g), toByte(c.b));
    return text;
}

std::string stop(double offset, Rgb c, double opacity = 1) {
    char text[96];
    std::snprintf(text, sizeof text, "<stop offset=\"%.3g\" stop-color=\"%s\" stop-opacity=\"%.3g\"/>", offset,
                  hex(c).c_str(), opacity);
    return text;
}

// A vertical gradient between two heights of the layout, in the document's own units.
std::string verticalGradient(const std::string& id, double from, double to, const std::string& stops) {
    return "<linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"" + n(from) +
           "\" x2=\"0\" y2=\"" + n(to) + "\">" + stops + "</linearGradient>\n";
}

std::string rect(const Box& b, const std::string& attributes) {
    return "<rect x=\"" + n(b.left) + "\" y=\"" + n(b.top) + "\" width=\"" + n(b.right - b.left) + "\" height=\"" +
           n(b.bottom - b.top) + "\" rx=\"" + n(b.radius) + "\" " + attributes + "/>\n";
}

std::string circle(V2 centre, double radius, const std::string& attributes) {
    return "<circle cx=\"" + n(centre.x) + "\" cy=\"" + n(centre.y) + "\" r=\"" + n(radius) + "\" " + attributes +
           "/>\n";
}

std::string definitions() {
    std::string defs;
    defs += "<radialGradient id=\"floor\">" + stop(0.25, kBlack, kShadowOpacity) + stop(1, kBlack, 0) +
            "</radialGradient>\n";
    defs += verticalGradient("foot", 0.9, 0.97, stop(0, kFootLight) + stop(1, kFootDark));
    defs += verticalGradient("enamel", 0.1, 0.95, stop(0, kEnamelTop) + stop(1, kEnamelBottom));
    defs += "<linearGradient id=\"side\" gradientUnits=\"userSpaceOnUse\" x1=\"" + n(kSideFrom) + "\" y1=\"0\" x2=\"" +
            n(kSideTo) + "\" y2=\"0\">" + stop(0, kEnamelSide, 0) + stop(1, kEnamelSide, kSideShare) +
            "</linearGradient>\n";
    defs += verticalGradient("panel", 0, kPanelBottom, stop(0, kPanelTop) + stop(1, kPanelBottomColour));
    // Polished metal mirrors the room: a bright ceiling above its middle, a dark floor below.
    defs += verticalGradient("chrome", kDoor.y - kDoorRing, kDoor.y + kDoorRing,
                             stop(0, {0.97, 0.98, 1.0}) + stop(0.5, {0.82, 0.85, 0.89}) +
                                 stop(0.8, {0.52, 0.56, 0.62}) + stop(1, {0.76, 0.79, 0.84}));
    defs += "<radialGradient id=\"glass\" cx=\"0.42\" cy=\"0.38\" r=\"0.62\">" + stop(0, {0.55, 0.68, 0.78}) +
            stop(1, {0.12, 0.18, 0.27}) + "</radialGradient>\n";
    defs += "<radialGradient id=\"doorShadow\">" + stop(kDoorRing / (kDoorRing + 0.04) - 0.06, kDoorShadow,
                                                        kDoorShadowOpacity) +
            stop(1, kDoorShadow, 0) + "</radialGradient>\n";
    for (int i = 0; i < 3; ++i)
        defs += "<radialGradient id=\"knob" + std::to_string(i) + "\" cx=\"0.38\" cy=\"0.32\" r=\"0.7\">" +
                stop(0, mix(kKnobs[i], kWhite, 0.55)) + stop(0.55, kKnobs[i]) + stop(1, kKnobs[i] * 0.7) +
                "</radialGradient>\n";
    defs += "<clipPath id=\"bodyShape\">" + rect(kBody, "") + "</clipPath>\n";
    defs += "<clipPath id=\"glassShape\">" + circle(kDoor, kDoorGlass, "") + "</clipPath>\n";
    return "<defs>\n" + defs + "</defs>\n";
}

// What shows through the glass: water in the lower part of the drum and a few pieces of washing.
std::string wash() {
    const double g = kDoorGlass;
    const V2 c = kDoor;
    std::string s = "<g clip-path=\"url(#glassShape)\">\n";
    s += circle(c, g, "fill=\"url(#glass)\"");
    s += "<rect x=\"" + n(c.x - g) + "\" y=\"" + n(c.y + 0.25 * g) + "\" width=\"" + n(2 * g) + "\" height=\"" +
         n(g) + "\" fill=\"" + hex({0.22, 0.48, 0.74}) + "\" fill-opacity=\"0.55\"/>\n";
    const struct {
        V2 at;
        V2 radii;
        Rgb colour;
    } pieces[] = {{{-0.35, 0.35}, {0.42, 0.26}, {0.86, 0.30, 0.28}},
                  {{0.3, 0.45}, {0.38, 0.24}, {0.50, 0.34, 0.72}},
                  {{-0.02, 0.62}, {0.5, 0.22}, {0.92, 0.93, 0.96}}};
    for (const auto& piece : pieces)
        s += "<ellipse cx=\"" + n(c.x + piece.at.x * g) + "\" cy=\"" + n(c.y + piece.at.y * g) + "\" rx=\"" +
             n(piece.radii.x * g) + "\" ry=\"" + n(piece.radii.y * g) + "\" fill=\"" + hex(piece.colour) + "\"/>\n";
    // The glass's gleam up to the left.
    s += "<path d=\"M " + n(c.x - 0.72 * g) + ' ' + n(c.y - 0.2 * g) + " A " + n(0.75 * g) + ' ' + n(0.75 * g) +
         " 0 0 1 " + n(c.x - 0.2 * g) + ' ' + n(c.y - 0.72 * g) +
         "\" fill=\"none\" stroke=\"#ffffff\" stroke-opacity=\"0.45\" stroke-linecap=\"round\" stroke-width=\"" +
         n(0.04) + "\"/>\n";
    return s + "</g>\n";
}

}  // namespace

std::string programIconSvg() {
    const std::string side = n(1);
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<!-- SPDX-License-Identifier: GPL-3.0-or-later -->\n"
                    "<!-- Drawn by tools/make_assets from the layout of the PNG icons. -->\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    side + "\" height=\"" + side + "\" viewBox=\"0 0 " + side + ' ' + side + "\">\n";
    s += definitions();
    s += "<ellipse cx=\"" + n(kShadowCentre.x) + "\" cy=\"" + n(kShadowCentre.y) + "\" rx=\"" + n(kShadowRadii.x) +
         "\" ry=\"" + n(kShadowRadii.y) + "\" fill=\"url(#floor)\"/>\n";
    for (double x : kFeetX)
        s += rect({x - kFootHalfWidth, kFootTop, x + kFootHalfWidth, kFootBottom, kFootRadius}, "fill=\"url(#foot)\"");
    s += rect(kBody, "fill=\"url(#enamel)\"");
    s += "<g clip-path=\"url(#bodyShape)\">\n";
    s += rect(kBody, "fill=\"url(#side)\"");
    s += rect({kBody.left, kBody.top, kBody.right, kPanelBottom, 0}, "fill=\"url(#panel)\"");
    s += "<path d=\"M " + n(kBody.left) + ' ' + n(kPanelBottom) + " H " + n(kBody.right) + "\" stroke=\"" +
         hex(kPanelLine) + "\" stroke-width=\"" + n(0.006) + "\"/>\n";
    s += "</g>\n";
    s += rect(kDrawer, "fill=\"none\" stroke=\"" + hex(kDrawerLine) + "\" stroke-opacity=\"0.7\" stroke-width=\"" +
                           n(0.008) + "\"");
    for (int i = 0; i < 3; ++i)
        s += circle(knobCentre(i), kKnobRadius,
                    "fill=\"url(#knob" + std::to_string(i) + ")\" stroke=\"" + hex(kKnobs[i] * 0.7) +
                        "\" stroke-width=\"" + n(0.006) + "\"");
    s += circle(kDoor + kDoorShadowOffset, kDoorRing + 0.04, "fill=\"url(#doorShadow)\"");
    s += circle(kDoor, kDoorRing, "fill=\"url(#chrome)\"");
    s += wash();
    s += circle(kDoor, kDoorGlass, "fill=\"none\" stroke=\"" + hex({0.3, 0.33, 0.4}) + "\" stroke-width=\"" +
                                       n(0.006) + "\"");
    // A darker rim round the whole body keeps the icon crisp on any panel.
    s += rect(kBody, "fill=\"none\" stroke=\"" + hex(kRim) + "\" stroke-width=\"" + n(0.008) + "\"");
    return s + "</svg>\n";
}

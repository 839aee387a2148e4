// SPDX-License-Identifier: GPL-3.0-or-later
// The sealed layout: round trips, what the slots hold, tampering, hostile headers, and what a
// reader of the plain layout makes of a sealed picture.
#include <gtest/gtest.h>

#include "engine/CarrierLayout.h"
#include "engine/ExtractCore.h"
#include "engine/HideCore.h"
#include "engine/SealedContent.h"
#include "engine/SealedExtract.h"
#include "engine/SealedFormat.h"
#include "engine/SealedHide.h"
#include "support/BmpBuilder.h"

namespace velmora {
namespace {

// The cheapest cost the bounds allow, so that tests deriving many keys stay quick.
constexpr KeyDerivationCost kCheap{1, 8};

// Each test gets its own temporary folder, and the counter numbers the bitmaps in it, so one test
// can load several pictures side by side without them sharing a file.
class Sealed : public ::testing::Test {
protected:
    // A fresh file each time: a loaded picture keeps reading its own file.
    CarrierPicture picture(std::int32_t width = 64, std::int32_t height = 64) {
        test::BmpRecipe recipe;
        recipe.width = width;
        recipe.rows = height;
        // The pre-increment names the first picture p1.bmp, the second p2.bmp, and so on, so no
        // two pictures of a test ever share a path.
        const std::string name = dir.path("p" + std::to_string(++pictures) + ".bmp");
        test::writeFile(name, test::buildBmp(recipe));
        CarrierPicture p;
        p.load(name);
        return p;
    }
    static SealedHideRequest request(SealedContent content, std::string password = "pässwörd", std::int32_t step = 3,
                                     ColorValue base = 0x000100) {
        // The braces fill the request in its field order: step, base colour, password, content,
        // key-derivation cost. The defaults give step 3 and base 0x000100, and every request uses
        // the cheap cost.
        return {step, base, std::move(password), std::move(content), kCheap};
    }
    // The byte that slot k of a sealed picture made from request r holds.
    static std::uint8_t slotByte(const CarrierPicture& p, const SealedHideRequest& r, std::int32_t k) {
        // The slot table is rebuilt on every call from the picture's size and the request's step,
        // so k counts slots in the order the layout uses. The cast keeps only the low byte of the
        // decoded value.
        const SlotPosition s = collectSlots(p.width(), p.height(), r.step)[k];
        return static_cast<std::uint8_t>(decodeValue(p.readPixel(s.x, s.y), r.baseColor));
    }
    static void setSlotByte(CarrierPicture& p, const SealedHideRequest& r, std::int32_t k, std::uint8_t byte) {
        const SlotPosition s = collectSlots(p.width(), p.height(), r.step)[k];
        // encodeValue undoes decodeValue for the same base colour, so writing a byte here and
        // reading it back with slotByte returns the same byte.
        p.writePixel(s.x, s.y, encodeValue(byte, r.baseColor));
    }
    // Writes a header that claims what the arguments say, in place of the one the hide wrote.
    static void writeHeader(CarrierPicture& p, const SealedHideRequest& r, KeyDerivationCost cost, std::uint32_t cipherBytes) {
        // Only the cost and the ciphertext length are set; every other header field keeps the
        // value a fresh SealedHeader starts with.
        SealedHeader header;
        header.cost = cost;
        header.cipherBytes = cipherBytes;
        const auto bytes = encodeSealedHeader(header);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            setSlotByte(p, r, kSealedFirstHeaderSlot + static_cast<std::int32_t>(i), bytes[i]);
    }
    test::TempDir dir;
    int pictures = 0;
};

TEST_F(Sealed, TextsAndFilesComeBackWhole) {
    // The length is given explicitly because the literal holds embedded NULs. Without the 11, the
    // string would stop at its first byte. The 11 bytes are \0, \x01, \xB9, \xFF, \r, \n, \0 and
    // the four letters of tail.
    const std::string binary("\0\x01\xB9\xFF\r\n\0tail", 11);
    const std::vector<SealedContent> contents = {
        SealedContent::text("plain ASCII\nsecond line"),
        SealedContent::text("Привет, мир · 你好 · مرحبا · 🙂🔐"),
        SealedContent::text(""),
        SealedContent::file("report.pdf", binary),
        SealedContent::file("пустой файл", ""),
    };
    for (const auto& content : contents) {
        // The passwords cover a single ASCII byte, multi-byte UTF-8 with an emoji, and exactly the
        // longest password the layout accepts.
        for (const std::string& password : std::vector<std::string>{"x", "пароль 🔑", std::string(kMaxSealedPasswordBytes, 'p')}) {
            SCOPED_TRACE(content.fileName + "|" + content.bytes + "|" + password);
            CarrierPicture p = picture();
            // Step 7 and base 0x102030 differ from the defaults, so matching them below shows they
            // were read from the picture.
            const SealedHideRequest r = request(content, password, 7, 0x102030);
            ASSERT_EQ(hideSealedMessage(p, r), HideOutcome::Written);
            EXPECT_EQ(detectMessageLayout(p), MessageLayout::Sealed);
            const ExtractResult out = extractSealedMessage(p, password);
            ASSERT_TRUE(out.succeeded());
            EXPECT_EQ(out.step, 7);
            EXPECT_EQ(out.baseColor, 0x102030);
            ASSERT_TRUE(out.sealed);
            EXPECT_EQ(out.sealed->kind, content.kind);
            EXPECT_EQ(out.sealed->fileName, content.fileName);
            EXPECT_EQ(out.sealed->bytes, content.bytes);
        }
    }
}

TEST_F(Sealed, SlotsHoldZeroLengthMagicCostAndNothingReadable) {
    CarrierPicture p = picture();
    const std::string secret = "attack at dawn";
    const SealedHideRequest r = request(SealedContent::text(secret), "hunter2");
    ASSERT_EQ(hideSealedMessage(p, r), HideOutcome::Written);
    const SlotTable slots = collectSlots(64, 64, r.step);
    // Slot 0 holds the raw step, not a value encoded against the base colour.
    EXPECT_EQ(p.readPixel(0, 0), r.step);
    EXPECT_EQ(p.readPixel(slots[1].x, slots[1].y), r.baseColor);
    EXPECT_EQ(p.readPixel(slots[2].x, slots[2].y), r.baseColor);  // plain password length 0
    // The eleven bytes are the two magic letters, version 1, then passes 1 and memory 8 KiB, each
    // as a 32-bit little-endian number, which matches kCheap. Header byte 0 sits in slot 3.
    const std::vector<std::uint8_t> expectedStart = {'V', 'S', 1, 1, 0, 0, 0, 8, 0, 0, 0};
    for (std::size_t i = 0; i < expectedStart.size(); ++i)
        EXPECT_EQ(slotByte(p, r, 3 + static_cast<std::int32_t>(i)), expectedStart[i]) << "header byte " << i;
    // For "attack at dawn", this is one leading content byte, plus 14 text bytes, plus the tag.
    const std::uint32_t cipherBytes = 1 + secret.size() + kSealedTagBytes;
    // Header bytes 51 to 54 hold the ciphertext length, low byte first, in slots 54 to 57.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(slotByte(p, r, 3 + 51 + i), static_cast<std::uint8_t>(cipherBytes >> (8 * i)));

    // Neither the text nor the password appears among the stored bytes.
    std::string stored;
    // The scan runs from the first header slot to the end of the ciphertext.
    for (std::int32_t k = 3; k < 3 + static_cast<std::int32_t>(kSealedHeaderBytes + cipherBytes); ++k)
        stored += static_cast<char>(slotByte(p, r, k));
    EXPECT_EQ(stored.find("attack"), std::string::npos);
    EXPECT_EQ(stored.find("hunter2"), std::string::npos);
}

TEST_F(Sealed, EveryHideDrawsItsOwnSaltAndNonce) {
    CarrierPicture first = picture();
    CarrierPicture second = picture();
    const SealedHideRequest r = request(SealedContent::text("same"));
    ASSERT_EQ(hideSealedMessage(first, r), HideOutcome::Written);
    ASSERT_EQ(hideSealedMessage(second, r), HideOutcome::Written);
    std::string a, b;
    // The window starts at header byte 11, just after the cost. It covers the salt, then the
    // nonce, then the first 21 bytes after the header.
    for (std::int32_t k = 3 + 11; k < 3 + static_cast<std::int32_t>(kSealedHeaderBytes) + 21; ++k) {
        a += static_cast<char>(slotByte(first, r, k));
        b += static_cast<char>(slotByte(second, r, k));
    }
    EXPECT_NE(a.substr(0, kSealedSaltBytes), b.substr(0, kSealedSaltBytes));
    EXPECT_NE(a.substr(kSealedSaltBytes, kSealedNonceBytes), b.substr(kSealedSaltBytes, kSealedNonceBytes));
    // The same text under the same password still yields different ciphertext, because salt and
    // nonce change between hides.
    EXPECT_NE(a.substr(kSealedHeaderBytes - 11), b.substr(kSealedHeaderBytes - 11));
}

TEST_F(Sealed, WrongPasswordsAreRefusedWithoutContent) {
    CarrierPicture p = picture();
    ASSERT_EQ(hideSealedMessage(p, request(SealedContent::text("secret"), "Correct horse")), HideOutcome::Written);
    for (const std::string& wrong :
         std::vector<std::string>{"correct horse", "Correct hors", "Correct horse ", "", std::string(300, 'C')}) {
        const ExtractResult out = extractSealedMessage(p, wrong);
        // Each of these is reported as a wrong password rather than as a refused or damaged
        // picture.
        EXPECT_EQ(out.status, ExtractStatus::WrongPassword) << wrong;
        EXPECT_FALSE(out.sealed);
    }
}

TEST_F(Sealed, EveryChangedByteIsRefused) {
    CarrierPicture p = picture();
    const SealedHideRequest r = request(SealedContent::file("a.txt", "file body"));
    ASSERT_EQ(hideSealedMessage(p, r), HideOutcome::Written);
    // This counts the layout's own slots plus the encoded content. Slot 0 is left out of the loop
    // because changing the step would move every other slot.
    const auto lastSlot = kSealedOverheadSlots + static_cast<std::int32_t>(sealedContentOverhead(r.content) + r.content.bytes.size());
    for (std::int32_t k = 1; k <= lastSlot; ++k) {
        const std::uint8_t kept = slotByte(p, r, k);
        // Each slot is tried with its low bit flipped, its high bit flipped, and all bits flipped.
        for (const std::uint8_t flip : {0x01, 0x80, 0xFF}) {
            setSlotByte(p, r, k, kept ^ flip);
            const ExtractResult out = extractSealedMessage(p, r.password);
            EXPECT_FALSE(out.succeeded()) << "slot " << k << " flipped by " << int{flip};
            EXPECT_FALSE(out.sealed);
        }
        // The slot is restored before moving on, so each extraction sees exactly one changed slot.
        setSlotByte(p, r, k, kept);
    }
    // Success after the whole sweep shows every restore put back the exact byte.
    EXPECT_TRUE(extractSealedMessage(p, r.password).succeeded());
}

TEST_F(Sealed, HostileHeadersAreRefusedBeforeAnyKeyIsDerived) {
    struct Case {
        const char* what;
        KeyDerivationCost cost;
        std::uint32_t cipherBytes;
    };
    // Forty bytes is an ordinary ciphertext length that fits the picture, so in those cases only
    // the cost is hostile.
    const std::uint32_t fits = 40;
    const Case cases[] = {
        {"memory past 1 GiB", {1, kMaxMemoryKiB + 1}, fits},
        {"memory 4 TiB", {1, 0xFFFFFFFF}, fits},
        {"memory below the minimum", {1, kMinMemoryKiB - 1}, fits},
        {"passes in the billions", {0xFFFFFFFF, 8}, fits},
        {"no pass", {0, 8}, fits},
        {"work of minutes at 1 GiB", {kMaxPasses, kMaxMemoryKiB}, fits},
        {"ciphertext past the last slot", {1, 8}, 64 * 64 / 3},
        {"ciphertext in the gigabytes", {1, 8}, 0xFFFFFFFF},
        {"ciphertext shorter than its tag", {1, 8}, kSealedTagBytes},
    };
    for (const Case& c : cases) {
        CarrierPicture p = picture();
        const SealedHideRequest r = request(SealedContent::text("x"));
        ASSERT_EQ(hideSealedMessage(p, r), HideOutcome::Written);
        writeHeader(p, r, c.cost, c.cipherBytes);
        EXPECT_EQ(extractSealedMessage(p, r.password).status, ExtractStatus::SealedRefused) << c.what;
    }
}

TEST_F(Sealed, UnknownVersionAndCutHeaderAreRefused) {
    CarrierPicture p = picture();
    const SealedHideRequest r = request(SealedContent::text("x"));
    ASSERT_EQ(hideSealedMessage(p, r), HideOutcome::Written);
    // Header byte 2 is the version. Detection still reports Sealed, so it does not depend on the
    // version, while extraction refuses it.
    setSlotByte(p, r, kSealedFirstHeaderSlot + 2, kSealedVersion + 1);
    EXPECT_EQ(detectMessageLayout(p), MessageLayout::Sealed);
    EXPECT_EQ(extractSealedMessage(p, r.password).status, ExtractStatus::SealedRefused);

    // 32 x 32 at step 20: 51 slots, fewer than the header needs.
    CarrierPicture small = picture(32, 32);
    const SealedHideRequest tiny = request(SealedContent::text(""), "p", 20, 0);
    small.writePixel(0, 0, 20);
    for (std::int32_t k = 1; k <= 2; ++k) setSlotByte(small, tiny, k, 0);
    // Slot 3 and slot 4 get the two magic letters, and every later slot gets 1, so the picture
    // starts like a sealed header but runs out of slots.
    for (std::int32_t k = 3; k <= 51; ++k) setSlotByte(small, tiny, k, k == 3 ? 'V' : k == 4 ? 'S' : 1);
    EXPECT_EQ(extractSealedMessage(small, "p").status, ExtractStatus::SealedRefused);
}

TEST_F(Sealed, TheCostBoundsAcceptTheDefaultAndTheStrongest) {
    EXPECT_TRUE(isSaneCost(defaultKeyDerivationCost()));
    EXPECT_GE(defaultKeyDerivationCost().passes, 3u);
    EXPECT_GE(defaultKeyDerivationCost().memoryKiB, 256u * 1024);
    EXPECT_TRUE(isSaneCost({4, kMaxMemoryKiB}));
    EXPECT_TRUE(isSaneCost(kCheap));
    EXPECT_FALSE(isSaneCost({5, kMaxMemoryKiB}));
    CarrierPicture p = picture();
    // A request with an out-of-bounds cost throws instead of returning an outcome.
    EXPECT_THROW(hideSealedMessage(p, {3, 0, "p", SealedContent::text("x"), {1, kMaxMemoryKiB + 1}}), std::invalid_argument);
}

TEST_F(Sealed, APlainReaderSeesAWrongPassword) {
    for (const std::int32_t step : {2, 5, 13}) {
        CarrierPicture p = picture();
        const SealedHideRequest r = request(SealedContent::text("hidden"), "pw", step, 0x000A00);
        ASSERT_EQ(hideSealedMessage(p, r), HideOutcome::Written);
        // The attempts include the right password, the magic letters and the hidden text itself. A
        // plain reader treats each of them as a wrong password and returns no text.
        for (const std::string& typed : std::vector<std::string>{"pw", "p", "VS", "hidden", std::string(20, 'x')}) {
            const ExtractResult plain = extractMessage(p, typed);
            EXPECT_EQ(plain.status, ExtractStatus::WrongPassword) << step << " " << typed;
            EXPECT_TRUE(plain.storedText.empty());
        }
    }
}

TEST_F(Sealed, CapacityCountsTheSealedOverhead) {
    // 64 x 64 at step 3: 1365 slots, 73 of them the layout's own.
    EXPECT_EQ(sealedCapacity(64, 64, 3), 1365 - 73);
    // At step 20 the 32 x 32 picture has too few slots for the overhead; capacity is reported as
    // zero, not as a negative number.
    EXPECT_EQ(sealedCapacity(32, 32, 20), 0);
    // One byte is subtracted because text content carries one leading byte ahead of its bytes, as
    // in the length computed above.
    const auto textBytes = static_cast<std::size_t>(sealedCapacity(64, 64, 3)) - 1;
    CarrierPicture p = picture();
    const CarrierPicture untouched = picture();
    // The text here is one byte over capacity.
    EXPECT_EQ(hideSealedMessage(p, request(SealedContent::text(std::string(textBytes + 1, 't')))), HideOutcome::TooLarge);
    // Comparing with an identical fresh picture shows a too-large request writes nothing, not even
    // the step.
    EXPECT_EQ(p.readPixel(0, 0), untouched.readPixel(0, 0));
    ASSERT_EQ(hideSealedMessage(p, request(SealedContent::text(std::string(textBytes, 't')))), HideOutcome::Written);
    EXPECT_EQ(extractSealedMessage(p, "pässwörd").sealed->bytes.size(), textBytes);
}

TEST_F(Sealed, LayoutIsToldWithoutAPassword) {
    CarrierPicture blank = picture();
    // A zero step in pixel (0,0) marks a picture that holds no message of either layout.
    blank.writePixel(0, 0, 0);
    EXPECT_EQ(detectMessageLayout(blank), MessageLayout::None);
    CarrierPicture plain = picture();
    ASSERT_EQ(hideMessage(plain, {10, 0, "pw", "text"}), HideOutcome::Written);
    EXPECT_EQ(detectMessageLayout(plain), MessageLayout::Plain);
    CarrierPicture sealed = picture();
    ASSERT_EQ(hideSealedMessage(sealed, request(SealedContent::text("t"))), HideOutcome::Written);
    EXPECT_EQ(detectMessageLayout(sealed), MessageLayout::Sealed);
    // The sealed reader leaves plain pictures to the plain one.
    EXPECT_EQ(extractSealedMessage(plain, "pw").status, ExtractStatus::WrongPassword);
}

TEST(SealedContentNames, StoredNamesAreCleaned) {
    const std::pair<const char*, const char*> cases[] = {
        {"report.pdf", "report.pdf"},      {"../../etc/passwd", "passwd"},  {"/abs/path/x", "x"},
        {"dir\\win.exe", "win.exe"},       {"..", ""},                      {".hidden", "hidden"},
        {"...dots", "dots"},               {"a\nb\x1b[31m\x7f", "ab[31m"}, {"фото 1.jpg", "фото 1.jpg"},
        {"name/", ""},
    };
    for (const auto& [stored, cleaned] : cases) EXPECT_EQ(cleanStoredFileName(stored), cleaned) << stored;
}

TEST(SealedContentNames, ContentKeepsItsKindAndName) {
    const SealedContent file = SealedContent::file("n", std::string("\0x", 2));
    const auto bytes = encodeSealedContent(file);
    // The encoded size is exactly the content overhead plus the two body bytes, the embedded NUL
    // included.
    EXPECT_EQ(bytes.size(), sealedContentOverhead(file) + 2);
    const auto back = decodeSealedContent(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->fileName, "n");
    EXPECT_EQ(back->bytes, file.bytes);
    // An empty buffer and short or truncated buffers all fail to decode, rather than yielding
    // partial content.
    for (const std::vector<std::uint8_t>& bad : std::vector<std::vector<std::uint8_t>>{{}, {3}, {2}, {2, 0}, {2, 5, 'a'}})
        EXPECT_FALSE(decodeSealedContent(bad));
    // File content must have a name, and a 256-byte name is refused when encoding, not when
    // decoding.
    EXPECT_THROW(encodeSealedContent(SealedContent::file("", "x")), std::invalid_argument);
    EXPECT_THROW(encodeSealedContent(SealedContent::file(std::string(256, 'n'), "x")), std::invalid_argument);
}

}  // namespace
}  // namespace velmora

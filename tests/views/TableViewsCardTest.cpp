// The card view and the card pictures.

#include "tests/views/TableViewsFixture.h"

using namespace TableViewsTesting;

namespace {

// Returns a copy of the renderer's present colour, so a value kept from one call does not follow a
// running fade.
Engine::Color ColourOf(VantelViews::CardOrvia& card) { return card.SpriteCard->color; }

}  // namespace

TEST_F(TableViewsTest, NewCardSelectGrowsOnceAndRestoresItsScale) {
    VantelViews::CardOrvia& prototype = MakeTemplate();
    VantelViews::CardOrvia& card = MakeCard(prototype);
    const Engine::Vector3 created = card.transform().localScale;

    // A new card is already unselected and at full brightness, so neither request may change its
    // scale or start a routine.
    card.Select(false);
    card.SetSpriteDark(1);
    EXPECT_TRUE(Near(card.transform().localScale, created));
    EXPECT_FALSE(card.FadeRunning());
    EXPECT_EQ(card.RoutineCount(), 0u);

    card.Select(true);
    EXPECT_TRUE(Near(card.transform().localScale, created * 1.2f));
    card.transform().localScale = created * 2.0f;  // a second Select(true) must not touch the scale
    card.Select(true);
    EXPECT_TRUE(Near(card.transform().localScale, created * 2.0f));
    // Deselecting puts back the remembered scale and does not divide the present one: 2.0 / 1.2
    // would leave about 1.67 times the created size.
    card.Select(false);
    EXPECT_TRUE(Near(card.transform().localScale, created));
}

TEST_F(TableViewsTest, DarkeningReachesItsTargetAfterThreeTenthsOfASecond) {
    VantelViews::CardOrvia& card = MakeCard(MakeTemplate());
    // The fade covers 0.3 of brightness in 0.3 seconds, so brightness falls by exactly the time
    // elapsed: one frame of 0.0625 seconds leaves 0.9375.
    card.SetSpriteDark(0.7f);
    // The first write happens inside the call, one frame time into the fade.
    EXPECT_NEAR(ColourOf(card).r, 1.0f - 0.3f * (FrameTime / 0.3f), 1e-5f);
    card.SetSpriteDark(0.7f);  // the same request again starts nothing
    EXPECT_EQ(card.RoutineCount(), 1u);
    // 0.3 s at a sixteenth of a second a frame: five writes, the fifth exactly on the target.
    Frames(3);
    // Four writes have happened by now, the one inside the call and three in frames. That is 0.25
    // seconds, so red is about 0.75.
    EXPECT_GT(ColourOf(card).r, 0.7f + 1e-4f);
    Frames(1);
    // The fifth write falls at 0.3125 seconds, past the end of the fade, and must land on the
    // target without overshooting.
    EXPECT_FLOAT_EQ(ColourOf(card).r, 0.7f);
    EXPECT_FLOAT_EQ(ColourOf(card).a, 1.0f);
    EXPECT_TRUE(card.FadeRunning());  // cleared one frame end after the last write
    Frames(1);
    EXPECT_FALSE(card.FadeRunning());
    EXPECT_EQ(card.RoutineCount(), 0u);
}

// Fades queue up: the second one records its starting colour when requested, but writes nothing
// until the first has cleared its running flag.
TEST_F(TableViewsTest, SecondFadeWaitsAndStartsFromTheColourItRecorded) {
    VantelViews::CardOrvia& card = MakeCard(MakeTemplate());
    card.SetSpriteDark(0.7f);
    const float recorded = ColourOf(card).r;  // after the first fade's first write
    card.SetSpriteDark(1.0f);
    // The cached target is the latest request, even though the first fade is still running towards
    // 0.7.
    EXPECT_FLOAT_EQ(card.CacheDark(), 1.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(ColourOf(card).r, 0.7f);  // the first fade finished undisturbed
    int waited = 0;
    // The comparison is exact, which works because the last write of a fade is the target itself.
    // The limit of 3 stops the loop if the second fade never starts.
    while (ColourOf(card).r == 0.7f && waited < 3) {
        Frames(1);
        ++waited;
    }
    EXPECT_EQ(waited, 1);  // the second fade writes as soon as the first one's flag is cleared
    const float t = FrameTime / 0.3f;
    // With t about 0.208, the start of 0.9375 gives about 0.9505. Starting from the colour on
    // screen, 0.7, would give 0.7625 instead, so the picture jumps here by design of the recorded
    // colour.
    EXPECT_NEAR(ColourOf(card).r, recorded + (1.0f - recorded) * t, 1e-5f);  // from the recorded colour
    Frames(5);
    EXPECT_FLOAT_EQ(ColourOf(card).r, 1.0f);
}

TEST_F(TableViewsTest, FadeCutShortBySwitchingTheCardOffDoesNotBlockLaterFades) {
    VantelViews::CardOrvia& card = MakeCard(MakeTemplate());
    card.SetSpriteDark(0.7f);
    // Switching the object off stops the fade partway, before it can reach the step that clears
    // its flag. If the flag stayed set, the next fade would wait for ever.
    card.gameObject().SetActive(false);
    card.gameObject().SetActive(true);
    EXPECT_FALSE(card.FadeRunning());
    card.SetSpriteDark(1.0f);
    // Seven frames are more than the five writes a fade needs.
    Frames(7);
    EXPECT_FLOAT_EQ(ColourOf(card).r, 1.0f);
}

TEST_F(TableViewsTest, ShowAndHideChooseFaceAndBackByName) {
    // The expected error is registered before the call that causes it. The name ends at the
    // underscore because a number supplies no text to follow the theme prefix.
    ExpectError("sprite 'satin_' is not in collection");  // the show with a number below
    VantelViews::CardOrvia& card = MakeCard(MakeTemplate());
    EXPECT_EQ(card.GetNameCard("2-05"), "satin_2-05");
    card.Show({Logic::Value("2-05")});
    EXPECT_TRUE(card.IsShow());
    EXPECT_EQ(card.SpriteCard->sprite()->name, "satin_2-05");

    // The back is found by name like any face, with the theme prefix followed by "back".
    card.Hide({});
    EXPECT_FALSE(card.IsShow());
    EXPECT_EQ(card.SpriteCard->sprite()->name, "satin_back");
    card.Show({});
    EXPECT_TRUE(card.IsShow());
    EXPECT_EQ(card.SpriteCard->sprite()->name, "satin_back");  // an empty list keeps the picture
    EXPECT_TRUE(card.SpriteCard->enabled);                     // no renderer is switched

    card.Show({Logic::Value(int32_t(7))});  // not a text: no such picture, nothing changes
    EXPECT_EQ(card.SpriteCard->sprite()->name, "satin_back");
}

TEST_F(TableViewsTest, CopiesOfTheTemplateAreIndependentCards) {
    VantelViews::CardOrvia& prototype = MakeTemplate();
    VantelViews::CardOrvia& a = MakeCard(prototype);
    VantelViews::CardOrvia& b = MakeCard(prototype);
    // Each copy must point at its own components. If the links still led to the template, fading
    // or moving one card would act on the same parts as every other copy.
    EXPECT_EQ(a.SpriteCard.Get(), a.GetComponent<Engine::SpriteRenderer>());
    EXPECT_EQ(a.Smooth.Get(), a.GetComponent<VantelMotion::SmoothMovement>());
    EXPECT_EQ(a.SimpleButton.Get(), a.GetComponent<VantelMotion::ZoltSimpleButton>());
    EXPECT_NE(a.SpriteCard.Get(), b.SpriteCard.Get());
    EXPECT_FALSE(a.Ref() == b.Ref());
    // A reference can be turned back into the very view it was taken from, which is how views
    // travel through event arguments.
    EXPECT_EQ(VantelViews::CardOrvia::From(a.Ref()), &a);
    EXPECT_EQ(a.PrefixNemeBone, "satin");
    EXPECT_FLOAT_EQ(a.GetWidth(), VantelArt::CardWorldWidth);
    EXPECT_FLOAT_EQ(a.GetHeight(), 1.4f * VantelArt::CardWorldWidth);
    // GetSize reports 95 percent of the width, while GetWidth gives the full one, so the two are
    // not interchangeable in layout code.
    EXPECT_NEAR(a.GetSize().x, 0.95f * VantelArt::CardWorldWidth, 1e-5f);
}

TEST_F(TableViewsTest, CardReferenceExpiresWhenTheViewIsDestroyed) {
    VantelViews::CardOrvia& card = MakeCard(MakeTemplate());
    // The reference is taken before the id is set and still reports 5, so it reads the live view
    // and does not keep a snapshot.
    Logic::CardViewRef ref = card.Ref();
    card.Card = VantelConsole::Card::Create(5, 0, 5);
    card.Id = 5;
    EXPECT_EQ(ref.GetId(), 5);
    Scene().Destroy(card.gameObject());
    EXPECT_FALSE(ref.Expired());  // valid until the frame ends
    Frames(1);
    EXPECT_TRUE(ref.Expired());
    // An expired reference gives null, so callers have to check the result before using it.
    EXPECT_EQ(VantelViews::CardOrvia::From(ref), nullptr);
}

// ---- the pictures ---------------------------------------------------------------------------

TEST(TableViewsArt, EveryThemeHasEveryFaceAndABackUnderTheCardViewsNames) {
    auto collections = VantelArt::InstallCardArt();
    // The size is asserted first because the loop below indexes the first four entries.
    ASSERT_EQ(collections.size(), 4u);
    const std::vector<std::string> expected = {"SATIN", "ROCOCO", "EASESEE", "RUSSTILE"};
    for (std::size_t t = 0; t < 4; ++t) {
        const std::string& theme = VantelArt::Themes()[t];
        EXPECT_EQ(collections[t]->name(), expected[t]);
        // The lookup by name must return the same object that the install returned, not an equal
        // one.
        EXPECT_EQ(Engine::SpriteCollection::Find(expected[t]), collections[t]);
        // Ids start at 0, so a negative one means that the name was not found.
        EXPECT_GE(collections[t]->GetSpriteIdByName(theme + "_back"), 0) << theme;
        for (int suit = 0; suit < 4; ++suit)
            for (int meaning = 0; meaning <= 12; ++meaning) {
                // The card's own text form names its picture.
                std::string name = theme + "_" + VantelConsole::Card(0, suit, meaning).ToString();
                EXPECT_GE(collections[t]->GetSpriteIdByName(name), 0) << name;
            }
    }
    // A second install reuses the collections made before.
    EXPECT_EQ(VantelArt::InstallCardArt()[0], collections[0]);
}

namespace {
// Share of the card's pixels whose colour is close to `ink`.
double InkShare(const VantelArt::Canvas& c, VantelArt::Rgba ink) {
    // Only nearly opaque pixels count, which leaves out the see-through corners and soft outer
    // edges. The total is still divided by the whole canvas, so the share is slightly lower than
    // it would be over the visible card alone.
    int hits = 0;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            VantelArt::Rgba p = c.Get(x, y);
            if (p.a > 0.9f && std::fabs(p.r - ink.r) < 0.08f && std::fabs(p.g - ink.g) < 0.08f &&
                std::fabs(p.b - ink.b) < 0.08f)
                ++hits;
        }
    return double(hits) / double(c.Width() * c.Height());
}

// The two tests leave a gap between them, so a colour can be neither reddish nor dark.
bool IsReddish(VantelArt::Rgba c) { return c.r > 0.6f && c.g < 0.3f && c.b < 0.3f; }
bool IsDark(VantelArt::Rgba c) { return c.r < 0.2f && c.g < 0.2f && c.b < 0.2f; }
}  // namespace

TEST(TableViewsArt, FacesCarryTheirSuitsInkInBothCornersAndTheCornersAreRounded) {
    for (const std::string& theme : VantelArt::Themes()) {
        for (int suit = 0; suit < 4; ++suit) {
            VantelArt::Canvas face = VantelArt::DrawFace(theme, suit, 5, VantelArt::CardPixelWidth);
            VantelArt::Rgba ink = VantelArt::SuitInk(theme, suit);
            EXPECT_GT(InkShare(face, ink), 0.02) << theme << " suit " << suit;
            // The index sits in the upper left and, turned, in the lower right.
            int w = face.Width(), h = face.Height();
            // Counts ink in a rectangle whose right and lower bounds are excluded, so passing w
            // and h stays inside the canvas. It allows a little more colour difference than
            // InkShare and does not look at alpha.
            auto cornerInk = [&](int x0, int y0, int x1, int y1) {
                int n = 0;
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x) {
                        VantelArt::Rgba p = face.Get(x, y);
                        n += (std::fabs(p.r - ink.r) < 0.1f && std::fabs(p.g - ink.g) < 0.1f &&
                              std::fabs(p.b - ink.b) < 0.1f)
                                 ? 1
                                 : 0;
                    }
                return n;
            };
            EXPECT_GT(cornerInk(0, 0, w / 4, h / 4), 20) << theme << " suit " << suit;
            // Writing w - w / 4 keeps this rectangle the same size as the upper left one under
            // integer division: for a width of 10 both are 2 wide, while starting at 3 * 10 / 4
            // would make this one 3 wide.
            EXPECT_GT(cornerInk(w - w / 4, h - h / 4, w, h), 20) << theme << " suit " << suit;
            // The outermost pixel must be almost fully transparent and the middle opaque, which is
            // what shows the corner was cut away.
            EXPECT_LT(face.Get(0, 0).a, 0.1f);
            EXPECT_GT(face.Get(w / 2, h / 2).a, 0.99f);
        }
        // Red and black: hearts and diamonds red, spades black in the two-colour themes.
        EXPECT_TRUE(IsReddish(VantelArt::SuitInk(theme, 0))) << theme;
        // The high contrast theme is let off for suit 2, since it gives each suit its own colour.
        EXPECT_TRUE(IsReddish(VantelArt::SuitInk(theme, 2)) || theme == "easesee") << theme;
        EXPECT_TRUE(IsDark(VantelArt::SuitInk(theme, 1))) << theme;
    }
}

TEST(TableViewsArt, TheHighContrastThemeUsesFourDistinctSuitColours) {
    std::vector<VantelArt::Rgba> inks;
    for (int suit = 0; suit < 4; ++suit) inks.push_back(VantelArt::SuitInk("easesee", suit));
    // Starting j after i compares each pair once, six pairs for four suits.
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = i + 1; j < 4; ++j) {
            // The distance is the sum of the differences in the three channels. Pure red against
            // pure blue would give 2.0, far above the 0.5 required.
            float d =
                std::fabs(inks[i].r - inks[j].r) + std::fabs(inks[i].g - inks[j].g) + std::fabs(inks[i].b - inks[j].b);
            EXPECT_GT(d, 0.5f) << "suits " << i << " and " << j;
        }
}

TEST(TableViewsArt, EachThemeHasItsOwnBack) {
    std::vector<VantelArt::Canvas> backs;
    // All backs are drawn at the same width, because the comparison below reads both canvases
    // using the dimensions of the first.
    for (const std::string& theme : VantelArt::Themes()) backs.push_back(VantelArt::DrawBack(theme, 60));
    for (std::size_t i = 0; i < backs.size(); ++i)
        for (std::size_t j = i + 1; j < backs.size(); ++j) {
            double diff = 0;
            for (int y = 0; y < backs[i].Height(); ++y)
                for (int x = 0; x < backs[i].Width(); ++x) {
                    VantelArt::Rgba a = backs[i].Get(x, y), b = backs[j].Get(x, y);
                    diff += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
                }
            // The sum is averaged over the pixels, so the limit does not depend on the size drawn.
            // A small emblem in a different colour would not be enough to pass.
            EXPECT_GT(diff / (backs[i].Width() * backs[i].Height()), 0.15) << i << " vs " << j;
        }
}

TEST(TableViewsArt, BadNamesAreRefusedWithAClearMessage) {
    EXPECT_THROW(VantelArt::DrawFace("plaid", 0, 0, 50), std::invalid_argument);
    // Suits run from 0 to 3 and meanings from 0 to 12, so 4 and 13 are the first values past each
    // end.
    EXPECT_THROW(VantelArt::DrawFace("satin", 4, 0, 50), std::invalid_argument);
    EXPECT_THROW(VantelArt::DrawFace("satin", 0, 13, 50), std::invalid_argument);
    EXPECT_THROW(VantelArt::Canvas(0, 10), std::invalid_argument);
}

TEST(TableViewsArt, SoundsAreShortAndNotSilent) {
    const VantelArt::TableSoundSet& sounds = VantelArt::TableSounds();
    for (const auto& clip : {sounds.deck, sounds.cardAdd, sounds.cardFall, sounds.tick}) {
        // A missing clip ends the test here, before it is dereferenced.
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->length(), 0.01f) << clip->name();
        EXPECT_LT(clip->length(), 1.0f) << clip->name();
        float peak = 0;
        // Samples swing both ways around zero, so the peak is taken from absolute values. A clip
        // passes when its peak is above 0.05 and no higher than 1.0.
        for (float s : clip->samples()) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.05f) << clip->name();
        EXPECT_LE(peak, 1.0f) << clip->name();
    }
}

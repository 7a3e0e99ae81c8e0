/*
 * Tests the theme layer: the light and dark AppColors tables and their interpolation, the contrast
 * helpers, category colours, window size classes with their responsive values, and
 * ThemeController's mode handling. The controller is built on a SharedPreferencesManager over
 * prefs.ini and a FakeScheme, so tests can store a mode under theme_mode, restore it and flip the
 * desktop's dark setting by hand. Data-driven cases pair each _data function with the slot of the
 * same name, which fetches one row at a time; init deletes prefs.ini before each run.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include "core/task.h"

#include "storage/shared_preferences_manager.h"
#include "theme/app_colors.h"
#include "theme/color_rules.h"
#include "theme/system_color_scheme.h"
#include "theme/theme_controller.h"
#include "theme/window_size.h"

using namespace halora;

namespace {

// Stands in for the desktop scheme: isDark reports the dark field, and set changes it and emits
// changed, which is how tests drive ThemeController as a desktop switch would. Assigning dark
// directly, as one test does before building the controller, emits nothing.
class FakeScheme : public SystemColorScheme {
public:
    bool dark = false;
    bool isDark() const override { return dark; }
    void set(bool value) {
        dark = value;
        emit changed();
    }
};

}  // namespace

class TestTheme : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString preferencesFile() const { return m_dir.filePath(QStringLiteral("prefs.ini")); }

private slots:
    void init() { QFile::remove(preferencesFile()); }

    void colourTables_data() {
        QTest::addColumn<QColor>("actual");
        QTest::addColumn<QRgb>("expected");
        const AppColors l = AppColors::light();
        const AppColors d = AppColors::dark();
        // Each row names an AppColors field through a pointer to member with its expected value in
        // both themes; the loop below turns one row into two test rows, such as light background
        // and dark background.
        const struct {
            const char *name;
            QColor AppColors::*field;
            QRgb light;
            QRgb dark;
        } rows[] = {
            {"background", &AppColors::background, 0xFFFAFAFA, 0xFF161616},
            {"surface", &AppColors::surface, 0xFFFFFFFF, 0xFF1F1F1F},
            {"surfaceMuted", &AppColors::surfaceMuted, 0xFFF0F0F0, 0xFF2A2A2A},
            {"textPrimary", &AppColors::textPrimary, 0xFF141414, 0xFFFCFCFC},
            {"textSecondary", &AppColors::textSecondary, 0xFF6D6D6D, 0xFFB3B3B3},
            {"textMuted", &AppColors::textMuted, 0xFF6D6D6D, 0xFF919191},
            {"border", &AppColors::border, 0xFFE6E6E6, 0xFF333333},
            {"primary", &AppColors::primary, 0xFF2B57AE, 0xFF4689CF},
            {"primaryStrong", &AppColors::primaryStrong, 0xFF2B57AE, 0xFF2F6FB5},
            {"onPrimary", &AppColors::onPrimary, 0xFFFFFFFF, 0xFFFFFFFF},
            {"success", &AppColors::success, 0xFF1B7F4B, 0xFF2E9E63},
            {"danger", &AppColors::danger, 0xFFC0392B, 0xFFDB5E5A},
            {"warning", &AppColors::warning, 0xFFA76400, 0xFFE0973A},
        };
        for (const auto &row : rows) {
            QTest::addRow("light %s", row.name) << l.*row.field << row.light;
            QTest::addRow("dark %s", row.name) << d.*row.field << row.dark;
        }
    }

    void colourTables() {
        QFETCH(QColor, actual);
        QFETCH(QRgb, expected);
        // rgba packs alpha with the channels, so a colour differing only in transparency fails as
        // well.
        QCOMPARE(actual.rgba(), expected);
    }

    void interpolation() {
        const AppColors light = AppColors::light();
        const AppColors dark = AppColors::dark();
        // The endpoints give back the two themes, and a null target leaves the light colours as
        // they are whatever the factor.
        QCOMPARE(light.lerp(&dark, 0), light);
        QCOMPARE(light.lerp(&dark, 1), dark);
        QCOMPARE(light.lerp(nullptr, 0.5), light);
        const AppColors half = light.lerp(&dark, 0.5);
        // Halfway between the background red channels 0xFA (250) and 0x16 (22) the expected value
        // is (250 + 22 + 1) / 2 = 136 in integer division.
        QCOMPARE(half.background.red(), (0xFA + 0x16 + 1) / 2);
    }

    void contrastRatioFollowsTheGuidelines() {
        // 21:1 is the top of the contrast scale, and the ratio is the same whichever colour comes
        // first.
        QCOMPARE(contrastRatio(Qt::black, Qt::white), 21.0);
        QCOMPARE(contrastRatio(Qt::white, Qt::black), 21.0);
        // Identical colours give the bottom of the scale, 1:1.
        QCOMPARE(contrastRatio(QColor(0x2B57AE), QColor(0x2B57AE)), 1.0);
        // The guidelines' own borderline grey: #767676 passes on white, #777777 does not.
        QVERIFY(contrastRatio(QColor(0x767676), Qt::white) >= 4.5);
        QVERIFY(contrastRatio(QColor(0x777777), Qt::white) < 4.5);

        // darkenedUnder must return a colour that reaches the target ratio against white while
        // keeping the HSL hue of its input.
        const QColor fill = darkenedUnder(QColor(0x2E9E63), Qt::white, 4.5);
        QVERIFY(contrastRatio(fill, Qt::white) >= 4.5);
        QCOMPARE(fill.hslHue(), QColor(0x2E9E63).hslHue());
        QCOMPARE(darkenedUnder(QColor(0x2B57AE), Qt::white, 4.5), QColor(0x2B57AE));
    }

    // Every colour pair the screens draw, in both themes: text at 4.5:1 against each surface it
    // is written on, and the lines that show a control or the keyboard's focus at 3:1.
    void colourPairsContrast_data() {
        QTest::addColumn<QColor>("foreground");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<double>("minimum");
        // Text must reach 4.5:1; focus lines, control edges and fills need 3:1.
        constexpr double text = 4.5;
        constexpr double control = 3.0;
        using Field = QColor AppColors::*;
        const Field surfaces[] = {&AppColors::background, &AppColors::surface,
                                  &AppColors::surfaceMuted};
        const Field cards[] = {&AppColors::background, &AppColors::surface};
        const struct {
            const char *name;
            Field foreground;
            bool onMuted;  // also written on the muted surface (search field, placeholders)
            double minimum;
        } rows[] = {
            {"textPrimary", &AppColors::textPrimary, true, text},
            {"textSecondary", &AppColors::textSecondary, true, text},
            // Hints, field labels and the version line.
            {"textMuted", &AppColors::textMuted, true, text},
            // Links, text buttons, selected tabs.
            {"primary", &AppColors::primary, false, text},
            {"success", &AppColors::success, false, text},
            {"danger", &AppColors::danger, false, text},
            {"warning", &AppColors::warning, false, text},
            // The focus ring, outlined buttons' edges and a switched-on track.
            {"primary as a line", &AppColors::primary, true, control},
            // Filled buttons against the page.
            {"primaryStrong as a fill", &AppColors::primaryStrong, false, control},
        };
        for (const bool dark : {false, true}) {
            const AppColors c = dark ? AppColors::dark() : AppColors::light();
            const char *mode = dark ? "dark" : "light";
            // cards holds the first two entries of surfaces in the same order, which is what lets
            // names[i] label rows drawn from either array.
            const char *names[] = {"background", "surface", "surfaceMuted"};
            for (const auto &row : rows) {
                // onMuted rows are checked on all three surfaces, the others on two: 4 rows × 3 +
                // 5 rows × 2 gives 22 pairs per theme, plus the five added after the loop.
                for (int i = 0; i < (row.onMuted ? 3 : 2); ++i) {
                    const Field under = row.onMuted ? surfaces[i] : cards[i];
                    QTest::addRow("%s %s on %s", mode, row.name, names[i])
                        << c.*row.foreground << c.*under << row.minimum;
                }
            }
            QTest::addRow("%s onPrimary on primaryStrong", mode)
                << c.onPrimary << c.primaryStrong << text;
            // A switch's knob on its switched-on track.
            QTest::addRow("%s onPrimary knob on primary", mode)
                << c.onPrimary << c.primary << control;
            // Banner and toast colours come from messageColorsOf for the current theme, so they
            // are checked once per theme; banner text is fixed white on the success and danger
            // fills.
            const Messages::Colors messages = messageColorsOf(c);
            QTest::addRow("%s banner text on success", mode)
                << QColor(Qt::white) << messages.success << text;
            QTest::addRow("%s banner text on danger", mode)
                << QColor(Qt::white) << messages.danger << text;
            QTest::addRow("%s toast text", mode) << messages.page << messages.text << text;
        }
        // Category colours are checked once, not per theme: each is paired with the text colour
        // calculateLuminance picks for it and must reach 4.5:1.
        for (const char *category : {"Seni", "Teknologi", "Agama", "Sains", "Psikologi", "Fiksi",
                                     "Ekonomi", "Sejarah", "Hukum", "Kedokteran"}) {
            const QColor colour = KategoriWarna::dari(QString::fromLatin1(category));
            QTest::addRow("category %s", category) << calculateLuminance(colour) << colour << text;
        }
    }

    void colourPairsContrast() {
        QFETCH(QColor, foreground);
        QFETCH(QColor, background);
        QFETCH(double, minimum);
        const double ratio = contrastRatio(foreground, background);
        // The failure message names both colours and gives the ratio to two decimals, e.g. a pair
        // at 3.1 against 4.5 reads 3.10:1, under 4.5:1.
        if (ratio < minimum)
            QFAIL(qPrintable(QStringLiteral("%1 on %2 reads %3:1, under %4:1")
                                 .arg(foreground.name(), background.name())
                                 .arg(ratio, 0, 'f', 2)
                                 .arg(minimum)));
    }

    void kategoriWarna_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRgb>("expected");
        // Blank and empty names expect the same colour as Seni, and the padded upper-case FIKSI
        // the same as Fiksi, so the lookup is expected to trim and ignore case.
        QTest::newRow("blank") << QStringLiteral("   ") << QRgb(0xFFB4157A);
        QTest::newRow("empty") << QString() << QRgb(0xFFB4157A);
        QTest::newRow("Fiksi") << QStringLiteral("Fiksi") << QRgb(0xFF1F7A46);
        QTest::newRow("spaces and capitals") << QStringLiteral("  FIKSI ") << QRgb(0xFF1F7A46);
        QTest::newRow("Sains") << QStringLiteral("Sains") << QRgb(0xFF23407A);
        QTest::newRow("Teknologi") << QStringLiteral("Teknologi") << QRgb(0xFF12695C);
        QTest::newRow("Agama") << QStringLiteral("Agama") << QRgb(0xFF5B3A9B);
        QTest::newRow("Ekonomi") << QStringLiteral("Ekonomi") << QRgb(0xFF34606B);
        QTest::newRow("Psikologi") << QStringLiteral("Psikologi") << QRgb(0xFFB32020);
        QTest::newRow("Seni") << QStringLiteral("Seni") << QRgb(0xFFB4157A);
    }

    void kategoriWarna() {
        QFETCH(QString, name);
        QFETCH(QRgb, expected);
        QCOMPARE(KategoriWarna::dari(name).rgba(), expected);
    }

    void luminance() {
        // calculateLuminance returns the black or white to draw on its argument; white gets black.
        QCOMPARE(calculateLuminance(Qt::white), QColor(Qt::black));
        QCOMPARE(calculateLuminance(QColor::fromRgba(0xFF2B57AE)), QColor(Qt::white));
        QCOMPARE(calculateLuminance(QColor::fromRgba(0xFFFFEB3B)), QColor(Qt::black));
    }

    void windowSizes_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<int>("expected");
        // The rows show height gates the class: under 600 wide or under 480 tall is Compact,
        // otherwise from 600 wide Medium and from 1024 Expanded, so 1200x470 stays Compact.
        QTest::newRow("599x800") << QSizeF(599, 800) << int(WindowSize::Compact);
        QTest::newRow("600x480") << QSizeF(600, 480) << int(WindowSize::Medium);
        QTest::newRow("600x479") << QSizeF(600, 479) << int(WindowSize::Compact);
        QTest::newRow("700x470") << QSizeF(700, 470) << int(WindowSize::Compact);
        QTest::newRow("1200x470") << QSizeF(1200, 470) << int(WindowSize::Compact);
        QTest::newRow("1023x800") << QSizeF(1023, 800) << int(WindowSize::Medium);
        QTest::newRow("1024x800") << QSizeF(1024, 800) << int(WindowSize::Expanded);
    }

    void windowSizes() {
        QFETCH(QSizeF, size);
        QFETCH(int, expected);
        QCOMPARE(int(WindowSize::fromSize(size)), expected);
    }

    void responsiveValues() {
        QCOMPARE(WindowSize::horizontalPadding(WindowSize::Compact), 16);
        QCOMPARE(WindowSize::horizontalPadding(WindowSize::Medium), 20);
        QCOMPARE(WindowSize::horizontalPadding(WindowSize::Expanded), 24);
        // After the size, responsive is expected to pick the first value for Expanded and, for
        // Medium, the third when given, otherwise the second.
        QCOMPARE(WindowSize::responsive(WindowSize::Medium, 3, 1, 2), QVariant(2));
        QCOMPARE(WindowSize::responsive(WindowSize::Medium, 3, 1), QVariant(1));
        QCOMPARE(WindowSize::responsive(WindowSize::Expanded, 3, 1, 2), QVariant(3));
        // Compact gets no width limit, reported as infinity; Medium takes the given limit.
        QVERIFY(qIsInf(WindowSize::maxWidthFor(WindowSize::Compact, 640)));
        QCOMPARE(WindowSize::maxWidthFor(WindowSize::Medium, 640), 640.0);
    }

    void modeIsStoredAndRestored_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("restored");
        QTest::newRow("dark") << QStringLiteral("dark") << int(ThemeController::Mode::Dark);
        QTest::newRow("light") << QStringLiteral("light") << int(ThemeController::Mode::Light);
        QTest::newRow("system") << QStringLiteral("system") << int(ThemeController::Mode::System);
        // Stored names are matched exactly: a capitalised Dark is not recognised and, like a
        // missing key, restores System.
        QTest::newRow("capital Dark")
            << QStringLiteral("Dark") << int(ThemeController::Mode::System);
        QTest::newRow("missing") << QString() << int(ThemeController::Mode::System);
    }

    void modeIsStoredAndRestored() {
        QFETCH(QString, stored);
        QFETCH(int, restored);
        {
            SharedPreferencesManager preferences(preferencesFile());
            // The missing row writes nothing, so theme_mode stays absent.
            if (!stored.isNull())
                QCoro::waitFor(preferences.writePref(QStringLiteral("theme_mode"), stored));
        }
        SharedPreferencesManager preferences(preferencesFile());
        FakeScheme scheme;
        ThemeController controller(preferences, scheme);
        QCoro::waitFor(controller.restore());
        QCOMPARE(int(controller.mode()), restored);
    }

    void toggleLeavesSystemModeForTheOpposite() {
        SharedPreferencesManager preferences(preferencesFile());
        FakeScheme scheme;
        scheme.dark = true;
        ThemeController controller(preferences, scheme);
        // Before any setMode or restore the controller follows the scheme, so the dark FakeScheme
        // decides isDark here.
        QVERIFY(controller.isDark());
        QCOMPARE(controller.colors(), AppColors::dark());

        // Toggling from System picks the opposite of what is shown, here Light, and stores it as
        // light under theme_mode.
        controller.toggle();
        QCOMPARE(controller.mode(), ThemeController::Mode::Light);
        QVERIFY(!controller.isDark());
        QCOMPARE(QCoro::waitFor(preferences.readPref<QString>(QStringLiteral("theme_mode"))),
                 std::optional<QString>(QStringLiteral("light")));

        // A later restore does not undo what the user chose.
        QCoro::waitFor(preferences.writePref(QStringLiteral("theme_mode"), QStringLiteral("dark")));
        QCoro::waitFor(controller.restore());
        QCOMPARE(controller.mode(), ThemeController::Mode::Light);
    }

    void systemModeFollowsTheDesktop() {
        SharedPreferencesManager preferences(preferencesFile());
        FakeScheme scheme;
        ThemeController controller(preferences, scheme);
        QSignalSpy changes(&controller, &ThemeController::themeChanged);
        // set emits changed, which the controller turns into exactly one themeChanged while it
        // follows the desktop.
        scheme.set(true);
        QCOMPARE(changes.size(), 1);
        QVERIFY(controller.isDark());

        controller.setMode(ThemeController::Mode::Light);
        // After an explicit Light choice the desktop's changes no longer reach isDark.
        scheme.set(false);
        scheme.set(true);
        QVERIFY(!controller.isDark());
    }

    void tenantColourStaysTheBrandColour() {
        SharedPreferencesManager preferences(preferencesFile());
        FakeScheme scheme;
        ThemeController controller(preferences, scheme);
        // Called with no argument, setTenantColor is expected to leave the tenant colour at the
        // light primary value from the table above.
        controller.setTenantColor();
        QCOMPARE(controller.tenantColor().rgba(), QRgb(0xFF2B57AE));
    }
};

QTEST_GUILESS_MAIN(TestTheme)
#include "test_theme.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The Polish help pages.
#include <string>

#include "core/l10n/help.h"

namespace hedgeloom {

// Has the same 17 rows in the same order as the English page, and withTopicList adds the same keys
// below them. Those keys are not translated: the player reads Polish but types "help weather", and
// "help pogoda" would get the unknown-topic answer. The last row's <temat> stands for one of the
// keys printed under it, so nothing may be added after that row.
HelpPage helpOverviewPl(const XpProgress&) {
  // clang-format off
  return withTopicList({
      {"── hedgeloom · pomoc ──", LogKind::system},
      {"uprawiaj, gotuj i rozwijaj swój ogród.", LogKind::dim},
      {"", LogKind::dim},
      {"szybka pętla:", LogKind::success},
      {"  1. dig usuwa przeszkody → wolne poletka", LogKind::dim},
      {"  2. wybierz plon po lewej (zapas) → posadź", LogKind::dim},
      {"  3. podlewaj / nawoź w trakcie wzrostu · pryskaj szkodniki", LogKind::dim},
      {"  4. zbiór → więcej tego samego plonu wraca do zapasu", LogKind::dim},
      {"  5. część posadź ponownie · resztę sprzedaj w sklepie", LogKind::dim},
      {"", LogKind::dim},
      {"rośliny z zapasu można posadzić ponownie albo sprzedać.", LogKind::warning},
      {"sklep odblokowuje nowe plony wraz z poziomem farmera.", LogKind::dim},
      {"narzędzia pomagają dbać o ogród.", LogKind::dim},
      {"w kuchni gotujesz dania dla klientów.", LogKind::dim},
      {"kliknij poletko albo najedź na nie, aby zobaczyć podpowiedź.", LogKind::dim},
      {"", LogKind::dim},
      {"więcej: help <temat>", LogKind::warning},
  });
  // clang-format on
}

// Tab names are translated because they are labels to look for, unlike the command words on the
// other pages, which stay as they are typed. The text is UTF-8, so its size in bytes is larger
// than its width: "ogród" has 5 letters but 6 bytes. Measure in characters when these rows have to
// fit a width.
HelpPage helpBasicsPl(const XpProgress&) {
  // clang-format off
  return {
      {"── podstawy ──", LogKind::system},
      {"wybierz plon z zapasu, aby go posadzić.", LogKind::dim},
      {"sadzenie zużywa plon z zapasu; zbiór go uzupełnia.", LogKind::dim},
      {"uprawa to jeden ze sposobów zarabiania.", LogKind::dim},
      {"zakładki: ogród | sklep | narzędzia | kuchnia | ekwipunek", LogKind::dim},
      {"twój zapas plonów jest po lewej.", LogKind::dim},
      {"postęp zapisuje się sam. zoom działa tylko w tej sesji.", LogKind::dim},
  };
  // clang-format on
}

// The description column starts after 23 characters, one more than in English, because "plant
// <roślina> [slot]" already takes 22 and needs a space after it. Padding counts characters, not
// bytes: the ś is one column wide but two bytes long. A longer placeholder in that row would mean
// padding the other command rows and both continuation rows again.
HelpPage helpGardenPl(const XpProgress&) {
  // clang-format off
  return {
      {"── ogród ──", LogKind::system},
      {"ogród rośnie razem z tobą.", LogKind::dim},
      {"plant <roślina> [slot] zużywa 1 z zapasu", LogKind::dim},
      {"hive <slot>            stawia ul (tools buy beehive)", LogKind::dim},
      {"                       ul wspiera rośliny w pobliżu", LogKind::dim},
      {"water [slot]           podlewa rosnącą roślinę", LogKind::dim},
      {"fert <slot>            szybszy wzrost + większy zbiór", LogKind::dim},
      {"spray [slot]           usuwa szkodniki (zużywa pestycyd)", LogKind::dim},
      {"shoo [slot]            przegania szkodniki ręcznie", LogKind::dim},
      {"harvest [slot]         plon wraca do zapasu", LogKind::dim},
      {"dig <slot>             usuwa przeszkodę (confirm / kliknij ponownie)", LogKind::dim},
      {"dig <slot> blast       darmowe usunięcie dynamitem", LogKind::dim},
      {"                       ul można tylko wysadzić — i przepada", LogKind::dim},
      {"dodaj numer poletka, aby wskazać konkretne miejsce. bez niego komenda działa tam, gdzie może.", LogKind::dim},
      {"nastrój gleby słabnie przy sadzeniu — dawaj poletkom odpocząć na zmianę.", LogKind::dim},
  };
  // clang-format on
}

// Command words and the [n|all] part stay as typed while the text around them is Polish. "sell
// watercan all" would offer one kind of tool; "sell all" alone takes the crops and skips tools and
// dishes. The scrap row has the kind "warning", as in the English page, so both languages
// highlight the same advice.
HelpPage helpEconomyPl(const XpProgress&) {
  // clang-format off
  return {
      {"── ekonomia i sklep ──", LogKind::system},
      {"zakładka sklep: kupno/sprzedaż roślin. zakładka narzędzia: kupno/sprzedaż sprzętu.", LogKind::dim},
      {"sell <id> [n|all] działa i dla roślin, i dla narzędzi.", LogKind::dim},
      {"sell all sprzedaje każdy plon z zapasu (bez narzędzi i dań).", LogKind::dim},
      {"odkupienie rośliny, którą właśnie sprzedałeś, to strata — opłacają się cykle zbiorów.", LogKind::dim},
      {"odsprzedaż narzędzi to złom — dostajesz prawie nic. używaj ich.", LogKind::warning},
      {"rzadsze plony drożej kosztują na start, ale lepiej płacą przy długich uprawach.", LogKind::dim},
      {"część roślin w sklepie pozostaje zablokowana, dopóki farmer nie awansuje.", LogKind::dim},
      {"najedź na wiersz, aby zobaczyć podpowiedzi kupna/sprzedaży.", LogKind::dim},
  };
  // clang-format on
}

// Item ids such as watercan and pesticide are left in English because they are what the player
// types after "tools buy" or "sell"; a translated id would send the player to a word that this
// page's commands do not show. The indented rows belong to the item above them. The 20 minutes and
// the −1 with a minimum of 1 are repeated on the Polish pests page and in both English ones.
HelpPage helpToolsPl(const XpProgress&) {
  // clang-format off
  return {
      {"── zakładka narzędzi ──", LogKind::system},
      {"💧 watercan   ładunek zużywany przez komendę water / kliknięcie rosnącej", LogKind::dim},
      {"   dodatkowa woda może pomóc przy zbiorach", LogKind::dim},
      {"🧴 fertilizer  fert <slot> raz na roślinę", LogKind::dim},
      {"   szybszy wzrost · obfitszy zbiór · łagodniej dla nastroju gleby", LogKind::dim},
      {"🧪 pesticide  spray <slot> — od razu, gdy pojawi się 🐛", LogKind::dim},
      {"   szkodniki blokują zbiór i spowalniają wzrost, dopóki ich nie usuniesz", LogKind::dim},
      {"   shoo / hand / swat — darmowe przeganianie przez 20 min; zbiór −1 (min 1)", LogKind::dim},
      {"💣 dynamite   dig <slot> blast — darmowe usunięcie przeszkody", LogKind::dim},
      {"🐝 hive       hive <slot> — postaw ul na pustym poletku", LogKind::dim},
      {"   pszczoły pomagają roślinom w pobliżu ula", LogKind::dim},
      {"   wysadzenie niszczy ul na dobre — nie wraca", LogKind::dim},
      {"📅 weathercal  odblokowujesz go z postępami", LogKind::dim},
      {"   forecast · tools upgrade weathercal", LogKind::dim},
      {"zbędne narzędzia można oddać na złom w skupie narzędzi — fatalne stawki.", LogKind::warning},
      {"cmd: tools · tools buy <id> · sell watercan [n|all]", LogKind::dim},
  };
  // clang-format on
}

// "narzędzia → ulepszenia" is the route through the translated tabs, the same as in the upgrades
// page's row, so new tab labels have to be entered in both. "cookskill" is an id and stays as it
// is. The three commands at the end are given in the order a dish needs them: cook, claim, serve.
HelpPage helpKitchenPl(const XpProgress&) {
  // clang-format off
  return {
      {"── kuchnia ──", LogKind::system},
      {"gotuj dania na palnikach, potem obsługuj klientów przy ladzie.", LogKind::dim},
      {"gotowe dania mogą się spalić — ulepsz cookskill w narzędzia → ulepszenia.", LogKind::dim},
      {"klienci zamawiają konkretne przepisy — gotuj z wyprzedzeniem albo ścigaj się z czasem.", LogKind::dim},
      {"obsługa dobrze płaci i daje większość xp farmera. szybka obsługa to napiwki.", LogKind::dim},
      {"krótkie okna czekania dają premię za pośpiech · odejścia psują reputację.", LogKind::dim},
      {"dobra obsługa buduje reputację.", LogKind::dim},
      {"dań nie da się sprzedać hurtem — rynkiem jest lada.", LogKind::warning},
      {"więcej klientów / palników wraz z poziomem. cmd: cook · claim · serve", LogKind::dim},
      {"podsumowanie: stats", LogKind::dim},
  };
  // clang-format on
}

// Lists what weather is combined with: water, fertilizer, neighboring crops and soil. "sąsiedztwo"
// is also the term in the title of the companions page, and using the same word in both places
// lets the reader connect them. The topic key stays "weather" in Polish too.
HelpPage helpWeatherPl(const XpProgress&) {
  // clang-format off
  return {
      {"── pogoda ──", LogKind::system},
      {"zmienia się sama. sprawdź: weather · emoji w pasku statusu", LogKind::dim},
      {"dobre dni przyspieszają · złe dni spowalniają i ściągają szkodniki.", LogKind::dim},
      {"deszcz jest życzliwszy, niż wygląda. susza chce wody. burze gryzą.", LogKind::dim},
      {"pogoda sumuje się z wodą, nawozem, sąsiedztwem i glebą.", LogKind::dim},
  };
  // clang-format on
}

// Uses "rodzaj" for a soil's type and "nastrój" for its mood, matching the garden and tools pages;
// mixing the two words would blur which one planting wears down. The empty rows sit in the same
// places as in English, so both versions have 11 rows and the same three blocks.
HelpPage helpSoilPl(const XpProgress&) {
  // clang-format off
  return {
      {"── rodzaje gleby i nastroje ──", LogKind::system},
      {"każde poletko ma rodzaj gleby + żywy nastrój. najedź, aby sprawdzić.", LogKind::dim},
      {"cmd: soil [slot] · puste poletka pokazują emoji gleby + nastroju", LogKind::dim},
      {"", LogKind::dim},
      {"rodzaje się różnią — jedne przyspieszają, inne płacą, jeszcze inne znoszą suszę.", LogKind::dim},
      {"istnieje rzadka ziemia. dig (i blast) mogą zmienić to, co znajdziesz.", LogKind::dim},
      {"", LogKind::dim},
      {"nastroje zmieniają się przy sadzeniu. poletka odłogiem z czasem odpoczywają.", LogKind::dim},
      {"koniczyna w pobliżu chyba pomaga zmęczonej glebie. nawóz też.", LogKind::dim},
      {"deszcz czasem robi coś wyjątkowego ze świeżymi pustymi poletkami…", LogKind::dim},
      {"wyjałowiona gleba to wskazówka, aby zmieniać poletka — nie ślepy zaułek.", LogKind::dim},
  };
  // clang-format on
}

// Words separated by slashes are alternative commands for the same action, so "shoo", "hand" and
// "swat" share one cost. With −1 and a minimum of 1, a harvest of 5 becomes 4, 2 becomes 1, and 1
// stays 1. The 8 plots around a hive have to agree with the "8 sąsiadów" of the upgrades page.
HelpPage helpPestsPl(const XpProgress&) {
  // clang-format off
  return {
      {"── szkodniki ──", LogKind::system},
      {"rosnące rośliny mogą złapać 🐛 — szansa zależy od pogody i gleby.", LogKind::dim},
      {"gdy są szkodniki: dużo wolniejszy wzrost · zbiór niemożliwy.", LogKind::dim},
      {"spray / pest [slot] zużywa jeden pestycyd — działa od razu, kliknij, jeśli masz 🧪.", LogKind::dim},
      {"shoo / hand / swat [slot] jest darmowe od lv 1: 20 min, ✋ na robaku, potem zbiór −1 (min 1).", LogKind::dim},
      {"miej trochę 🧪 w zapasie przed długimi uprawami w złą pogodę.", LogKind::dim},
      {"ul zmniejsza szansę na szkodniki na 8 poletkach wokół siebie (bardziej z ulepszeniami ula).", LogKind::dim},
  };
  // clang-format on
}

// Spells out the four directions, so diagonal plots do not count: a plot inside the field has 4
// such neighbors, one in a corner has 2. The hive rule on the pests page is wider and covers 8
// plots, so the two should not be merged into one wording.
HelpPage helpCompanionsPl(const XpProgress&) {
  // clang-format off
  return {
      {"── dobre sąsiedztwo ──", LogKind::system},
      {"niektóre plony lubią określonych sąsiadów (góra, dół, lewo, prawo).", LogKind::dim},
      {"znacznik 🤝 oznacza aktywny bonus sąsiedztwa — darmowe przyspieszenie.", LogKind::dim},
      {"koniczyna lubi wielu. próbuj par i obserwuj czasy wzrostu.", LogKind::dim},
      {"nie każdy plon ma partnera — odkrywanie ich to część zabawy.", LogKind::dim},
  };
  // clang-format on
}

// "Qpostęp/cel" translates the two placeholders but keeps the Q, the slash and the order, because
// the chip itself shows numbers: 3 of 10 done would read "Q3/10". The pause of 5 minutes stands in
// two rows here and two in the English page, four places to change together.
HelpPage helpQuestsPl(const XpProgress&) {
  // clang-format off
  return {
      {"── zadania ──", LogKind::system},
      {"jedno aktywne zadanie (pasek statusu Qpostęp/cel). 5 min przerwy po ukończeniu.", LogKind::dim},
      {"zbieraj, sprzedawaj, kop, podlewaj, gotuj, obsługuj — cele rosną z poziomem.", LogKind::dim},
      {"ukończenie → $ + xp, potem 5 min do następnego. cmd: quest", LogKind::dim},
      {"zadania popychają; prawdziwy postęp to poziom farmera + odblokowania w sklepie.", LogKind::dim},
  };
  // clang-format on
}

// The only Polish builder that uses its argument, with the same 8 rows as its English twin: two at
// the start, one chosen by `maxed`, five at the end. Both versions have to read the same fields,
// otherwise switching the language would show a different progress for the same farmer.
HelpPage helpLevelPl(const XpProgress& xp) {
  // "lv" is kept as an abbreviation, so no Polish noun has to be inflected to agree with the
  // number that is put in.
  HelpPage page = {
      {"── poziom farmera ──", LogKind::system},
      {"jesteś na lv " + std::to_string(xp.level) + " / " + std::to_string(kMaxFarmerLevel),
       LogKind::success},
  };
  // Both branches push exactly one row, so the closing rows land in the same positions whether or
  // not the farmer is at the top level.
  if (xp.maxed) {
    page.push_back({"maksymalny poziom — widziałeś już każdy odblokowany plon.", LogKind::dim});
  } else {
    // For an `into` of 40 and a `need` of 120 the row reads "postęp na tym poziomie: 40/120 xp".
    // The numbers have to go through std::to_string: adding an integer to a string literal would
    // move a pointer instead of joining text.
    page.push_back({"postęp na tym poziomie: " + std::to_string(xp.into) + "/" +
                        std::to_string(xp.need) + " xp",
                    LogKind::dim});
  }
  // clang-format off
  page.insert(page.end(), {
      {"", LogKind::dim},
      {"zbiory dają trochę xp. prawdziwy postęp to wydawanie potraw przy ladzie.", LogKind::dim},
      {"poziomy odblokowują nowe rośliny w sklepie — to gra na długi dystans.", LogKind::dim},
      {"kolejne palniki i większa lada przychodzą z poziomem farmera. wypatruj znaku ★.", LogKind::dim},
      {"obfite zbiory (harvestskill) i extra sztuki (yieldskill) to płatne ulepszenia, nie darmowe z poziomem.", LogKind::dim},
  });
  // clang-format on
  return page;
}

HelpPage helpUpgradesPl(const XpProgress&) {
  // clang-format off
  return {
      {"── ulepszenia ──", LogKind::system},
      {"stały sprzęt farmy — kup raz, potem podnoś tiery.", LogKind::dim},
      {"zakładka: narzędzia → ulepszenia", LogKind::success},
      {"", LogKind::dim},
      {"📅 weathercal  T1 lv7 · T2 lv16 · T3 lv25", LogKind::dim},
      {"   pokazuje w logu ikony nadchodzącej pogody", LogKind::dim},
      {"💳 loyalcard   lv10 · 3640$ · narzędzia −10% (min −1$)", LogKind::dim},
      {"👩\u200d🍳 cookskill  T1–9 · sukces gotowania 60→100% (bazowo 50%; 90% na T4)", LogKind::dim},
      {"   T1–4 lv 3 / 4 / 6 / 8 · potem 92–100% na 13 / 18 / 23 / 28 / 33", LogKind::dim},
      {"🌾 harvestskill  T1–6 · obfity zbiór 2→7% (bazowo 1%)", LogKind::dim},
      {"   lv 1 / 5 / 11 / 15 / 21 / 30 · drogie", LogKind::dim},
      {"🧺 yieldskill   T1 lv19 · T2 lv32 · +1 / +2 plony przy każdym zbiorze", LogKind::dim},
      {"📐 fieldrow    lv14 · 6380$ · pole 4×8 (zagracone)", LogKind::dim},
      {"🐝 hive        T1–4 · lv 17 / 27 / 30 / 34 · 8 sąsiadów −10→20% wzrostu / −45→60% szkodników", LogKind::dim},
      {"   postawione ule zyskują przy ulepszeniu · potem tools buy hive · 970$ za sztukę", LogKind::dim},
      {"   hive <slot>  postaw na pustym poletku · wysadzenie niszczy go na dobre", LogKind::dim},
      {"", LogKind::dim},
      {"komendy:", LogKind::warning},
      {"  tools upgrades              otwiera stół ulepszeń", LogKind::dim},
      {"  tools upgrade weathercal    odblokuj / ulepsz kalendarz", LogKind::dim},
      {"  tools upgrade loyalcard     odblokuj kartę stałego klienta", LogKind::dim},
      {"  tools upgrade cookskill     odblokuj / ulepsz umiejętność gotowania", LogKind::dim},
      {"  tools upgrade harvestskill  odblokuj / ulepsz umiejętność zbioru", LogKind::dim},
      {"  tools upgrade yieldskill    odblokuj / ulepsz umiejętność plonów", LogKind::dim},
      {"  tools upgrade hive          odblokuj / ulepsz ul", LogKind::dim},
      {"  tools buy weathercal|loyalcard|cookskill|harvestskill|yieldskill   to samo (alias)", LogKind::dim},
      {"  forecast                    pokaż ikony pogody: teraz + następne", LogKind::dim},
      {"  weathercal                  alias dla forecast", LogKind::dim},
      {"", LogKind::dim},
      {"więcej ulepszeń później (rozmiar pola, szklarnia…). zobacz IDEAS.md", LogKind::dim},
  };
  // clang-format on
}

// Kitchen counts come in the same order as in English: served, left hungry, cooked, burned,
// reputation. The words after "aliasy" are other names for the stats command; the words that open
// this page are in the topic table, where "status" is present but "ls" and "ps" are not.
HelpPage helpStatsPl(const XpProgress&) {
  // clang-format off
  return {
      {"── statystyki ──", LogKind::system},
      {"cmd: stats  (aliasy: status · ls · ps)", LogKind::success},
      {"pokazuje poziom farmera, pogodę, zadanie, stan pola,", LogKind::dim},
      {"oraz kuchnię: obsłużeni · odeszli głodni · ugotowane · spalone · reputacja.", LogKind::dim},
  };
  // clang-format on
}

// The row for planted plots lists state and click in pairs split by "·", so a new state needs both
// halves. Spraying depends on having pesticide, with shooing as the fallback. ×2 stands for a
// click and its confirmation, for digging a rock and for blasting a hive alike.
HelpPage helpClicksPl(const XpProgress&) {
  // clang-format off
  return {
      {"── mysz i interfejs ──", LogKind::system},
      {"puste poletko + wybrany plon → sadzenie (−1 z zapasu)", LogKind::dim},
      {"puste poletko + wybrany ul → postawienie ula", LogKind::dim},
      {"rośnie → podlej · gotowe ✓ → zbierz · 🐛 → spryskaj (albo shoo, gdy brak 🧪) · kamień → dig×2", LogKind::dim},
      {"ul na poletku → blast×2 (ul przepada)", LogKind::dim},
      {"przeciągnij pasek tytułu · zoom 125|150|175 · Ctrl+Shift+E / G", LogKind::dim},
  };
  // clang-format on
}

// Labels are padded to 12 characters, set by the longest one, "ulepszenia:", which has 11 and gets
// one space. "narzędzia:" has 10 characters but 11 bytes, so count letters when adding a label.
// The ranges 1–24 and 1–32 have to match the English page and the 4×8 field of the upgrades page.
HelpPage helpCommandsPl(const XpProgress&) {
  // clang-format off
  return {
      {"── lista komend ──", LogKind::system},
      {"ogród:      plant hive water fert spray shoo harvest dig soil confirm cancel", LogKind::dim},
      {"sklep:      shop · shop buy <id> · sell <roślina> [n|all] · sell all", LogKind::dim},
      {"narzędzia:  tools · tools buy <id> · sell watercan|…", LogKind::dim},
      {"kuchnia:    kitchen · cook <przepis> · claim · serve [n]", LogKind::dim},
      {"info:       inv stats weather forecast soil quest garden", LogKind::dim},
      {"ulepszenia: tools upgrades · tools upgrade <id> · forecast", LogKind::dim},
      {"system:     zoom 100|125|150|175 · author · clear · reset yes · help [temat]", LogKind::dim},
      {"język:      lang en|pl · przełącza język logu i interfejsu", LogKind::dim},
      {"Tab uzupełnia komendy. sloty to 1–24 albo 1–32 z dodatkowym rzędem.", LogKind::dim},
  };
  // clang-format on
}

// Key names keep the spelling of the English page and only the words between them change, as in
// "Esc lub F6". The left column is 21 characters wide; "Insert+KP_Enter ×2" takes 18 of them, and
// × counts as one character although it is two bytes. The language setting, not the alias that was
// typed, decides that this version is shown.
HelpPage helpReaderPl(const XpProgress&) {
  // clang-format off
  return {
      {"── czytnik ekranu ──", LogKind::system},
      {"okno podaje czytnikom ekranu (Orca, AT-SPI) zakładki, wiersze, poletka i dziennik.", LogKind::dim},
      {"odpowiedzi i wieści są czytane, gdy klawisze zostają w polu polecenia.", LogKind::dim},
      {"F6                   czytaj dziennik: strzałki wiersz po wierszu, Home · End · PgUp · PgDn", LogKind::dim},
      {"Esc lub F6           powrót do pola polecenia z tym, co wpisano", LogKind::dim},
      {"F7                   wiersze zakładki: strzałki · Enter klika · Esc lub F7 powrót", LogKind::dim},
      {"Insert+KP_Enter ×2   podsumowanie paska tytułu (pasek stanu w Orca)", LogKind::dim},
      {"hedgeloom-tty        ta sama gra jako zwykłe wiersze w terminalu", LogKind::dim},
  };
  // clang-format on
}

// Keeps the commands, the key names and the 10s–24h range identical to the English page, since
// they describe the same settings. The column of 21 characters is kept too, with "stealth anykey
// on|off" and "stealth disguise on|off" running past it. Rows that open with spaces finish the
// sentence of the row above: the window title, icon and process name belong to "disguise", the
// one-a-minute limit to "notify".
HelpPage helpStealthPl(const XpProgress&) {
  // clang-format off
  return {
      {"── stealth ──", LogKind::system},
      {"Ctrl+Shift+G         ukryj grę za monitorem procesów; ponownie, by wrócić", LogKind::dim},
      {"                     w X11 także, gdy fokus ma inne okno", LogKind::dim},
      {"Ctrl+G               to samo w wersji terminalowej; dowolny klawisz wraca", LogKind::dim},
      {"ukryta gra toczy się dalej; wracasz tam, gdzie byłeś.", LogKind::dim},
      {"stealth              pokaż ustawienia", LogKind::success},
      {"stealth idle 5m|off  ukryj po takim czasie bez wpisywania (10s–24h)", LogKind::dim},
      {"stealth blur on|off  ukryj, gdy okno nie ma fokusu", LogKind::dim},
      {"stealth anykey on|off  dowolny klawisz przywraca grę", LogKind::dim},
      {"stealth disguise on|off  od następnego uruchomienia oba programy to proc-monitor:", LogKind::dim},
      {"                     tytuł i klasa okna, ikona, nazwa procesu (ps, top, tmux)", LogKind::dim},
      {"notify on|off        ciche powiadomienia, gdy okno nie ma fokusu", LogKind::dim},
      {"                     w słowach monitora zadań, najwyżej jedno na minutę", LogKind::dim},
      {"ustawienia zapisują się razem z językiem.", LogKind::dim},
  };
  // clang-format on
}

}  // namespace hedgeloom

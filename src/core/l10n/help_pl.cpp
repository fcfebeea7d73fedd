// SPDX-License-Identifier: GPL-3.0-or-later
// The Polish help pages.
#include <string>

#include "core/content/progression.h"
#include "core/l10n/help.h"

namespace hedgeloom {

HelpPage helpOverviewPl(const XpProgress&) {
  // clang-format off
  return withTopicList({
      {"── hedgeloom · pomoc ──", "system"},
      {"uprawiaj, gotuj i rozwijaj swój ogród.", "dim"},
      {"", "dim"},
      {"szybka pętla:", "success"},
      {"  1. dig usuwa przeszkody → wolne poletka", "dim"},
      {"  2. wybierz plon po lewej (zapas) → posadź", "dim"},
      {"  3. podlewaj / nawoź w trakcie wzrostu · pryskaj szkodniki", "dim"},
      {"  4. zbiór → więcej tego samego plonu wraca do zapasu", "dim"},
      {"  5. część posadź ponownie · resztę sprzedaj w sklepie", "dim"},
      {"", "dim"},
      {"rośliny z zapasu można posadzić ponownie albo sprzedać.", "warning"},
      {"sklep odblokowuje nowe plony wraz z poziomem farmera.", "dim"},
      {"narzędzia pomagają dbać o ogród.", "dim"},
      {"w kuchni gotujesz dania dla klientów.", "dim"},
      {"kliknij poletko albo najedź na nie, aby zobaczyć podpowiedź.", "dim"},
      {"", "dim"},
      {"więcej: help <temat>", "warning"},
  });
  // clang-format on
}

HelpPage helpBasicsPl(const XpProgress&) {
  // clang-format off
  return {
      {"── podstawy ──", "system"},
      {"wybierz plon z zapasu, aby go posadzić.", "dim"},
      {"sadzenie zużywa plon z zapasu; zbiór go uzupełnia.", "dim"},
      {"uprawa to jeden ze sposobów zarabiania.", "dim"},
      {"zakładki: ogród | sklep | narzędzia | kuchnia | ekwipunek", "dim"},
      {"twój zapas plonów jest po lewej.", "dim"},
      {"postęp zapisuje się sam. zoom działa tylko w tej sesji.", "dim"},
  };
  // clang-format on
}

HelpPage helpGardenPl(const XpProgress&) {
  // clang-format off
  return {
      {"── ogród ──", "system"},
      {"ogród rośnie razem z tobą.", "dim"},
      {"plant <roślina> [slot] zużywa 1 z zapasu", "dim"},
      {"hive <slot>            stawia ul (tools buy beehive)", "dim"},
      {"                       ul wspiera rośliny w pobliżu", "dim"},
      {"water [slot]           podlewa rosnącą roślinę", "dim"},
      {"fert <slot>            szybszy wzrost + większy zbiór", "dim"},
      {"spray [slot]           usuwa szkodniki (zużywa pestycyd)", "dim"},
      {"shoo [slot]            przegania szkodniki ręcznie", "dim"},
      {"harvest [slot]         plon wraca do zapasu", "dim"},
      {"dig <slot>             usuwa przeszkodę (confirm / kliknij ponownie)", "dim"},
      {"dig <slot> blast       darmowe usunięcie dynamitem", "dim"},
      {"                       ul można tylko wysadzić — i przepada", "dim"},
      {"dodaj numer poletka, aby wskazać konkretne miejsce. bez niego komenda działa tam, gdzie może.", "dim"},
      {"nastrój gleby słabnie przy sadzeniu — dawaj poletkom odpocząć na zmianę.", "dim"},
  };
  // clang-format on
}

HelpPage helpEconomyPl(const XpProgress&) {
  // clang-format off
  return {
      {"── ekonomia i sklep ──", "system"},
      {"zakładka sklep: kupno/sprzedaż roślin. zakładka narzędzia: kupno/sprzedaż sprzętu.", "dim"},
      {"sell <id> [n|all] działa i dla roślin, i dla narzędzi.", "dim"},
      {"sell all sprzedaje każdy plon z zapasu (bez narzędzi i dań).", "dim"},
      {"odkupienie rośliny, którą właśnie sprzedałeś, to strata — opłacają się cykle zbiorów.", "dim"},
      {"odsprzedaż narzędzi to złom — dostajesz prawie nic. używaj ich.", "warning"},
      {"rzadsze plony drożej kosztują na start, ale lepiej płacą przy długich uprawach.", "dim"},
      {"część roślin w sklepie pozostaje zablokowana, dopóki farmer nie awansuje.", "dim"},
      {"najedź na wiersz, aby zobaczyć podpowiedzi kupna/sprzedaży.", "dim"},
  };
  // clang-format on
}

HelpPage helpToolsPl(const XpProgress&) {
  // clang-format off
  return {
      {"── zakładka narzędzi ──", "system"},
      {"💧 watercan   ładunek zużywany przez komendę water / kliknięcie rosnącej", "dim"},
      {"   dodatkowa woda może pomóc przy zbiorach", "dim"},
      {"🧴 fertilizer  fert <slot> raz na roślinę", "dim"},
      {"   szybszy wzrost · obfitszy zbiór · łagodniej dla nastroju gleby", "dim"},
      {"🧪 pesticide  spray <slot> — od razu, gdy pojawi się 🐛", "dim"},
      {"   szkodniki blokują zbiór i spowalniają wzrost, dopóki ich nie usuniesz", "dim"},
      {"   shoo / hand / swat — darmowe przeganianie przez 20 min; zbiór −1 (min 1)", "dim"},
      {"💣 dynamite   dig <slot> blast — darmowe usunięcie przeszkody", "dim"},
      {"🐝 hive       hive <slot> — postaw ul na pustym poletku", "dim"},
      {"   pszczoły pomagają roślinom w pobliżu ula", "dim"},
      {"   wysadzenie niszczy ul na dobre — nie wraca", "dim"},
      {"📅 weathercal  odblokowujesz go z postępami", "dim"},
      {"   forecast · tools upgrade weathercal", "dim"},
      {"zbędne narzędzia można oddać na złom w skupie narzędzi — fatalne stawki.", "warning"},
      {"cmd: tools · tools buy <id> · sell watercan [n|all]", "dim"},
  };
  // clang-format on
}

HelpPage helpKitchenPl(const XpProgress&) {
  // clang-format off
  return {
      {"── kuchnia ──", "system"},
      {"gotuj dania na palnikach, potem obsługuj klientów przy ladzie.", "dim"},
      {"gotowe dania mogą się spalić — ulepsz cookskill w narzędzia → ulepszenia.", "dim"},
      {"klienci zamawiają konkretne przepisy — gotuj z wyprzedzeniem albo ścigaj się z czasem.", "dim"},
      {"obsługa dobrze płaci i daje większość xp farmera. szybka obsługa to napiwki.", "dim"},
      {"krótkie okna czekania dają premię za pośpiech · odejścia psują reputację.", "dim"},
      {"dobra obsługa buduje reputację.", "dim"},
      {"dań nie da się sprzedać hurtem — rynkiem jest lada.", "warning"},
      {"więcej klientów / palników wraz z poziomem. cmd: cook · claim · serve", "dim"},
      {"podsumowanie: stats", "dim"},
  };
  // clang-format on
}

HelpPage helpWeatherPl(const XpProgress&) {
  // clang-format off
  return {
      {"── pogoda ──", "system"},
      {"zmienia się sama. sprawdź: weather · emoji w pasku statusu", "dim"},
      {"dobre dni przyspieszają · złe dni spowalniają i ściągają szkodniki.", "dim"},
      {"deszcz jest życzliwszy, niż wygląda. susza chce wody. burze gryzą.", "dim"},
      {"pogoda sumuje się z wodą, nawozem, sąsiedztwem i glebą.", "dim"},
  };
  // clang-format on
}

HelpPage helpSoilPl(const XpProgress&) {
  // clang-format off
  return {
      {"── rodzaje gleby i nastroje ──", "system"},
      {"każde poletko ma rodzaj gleby + żywy nastrój. najedź, aby sprawdzić.", "dim"},
      {"cmd: soil [slot] · puste poletka pokazują emoji gleby + nastroju", "dim"},
      {"", "dim"},
      {"rodzaje się różnią — jedne przyspieszają, inne płacą, jeszcze inne znoszą suszę.", "dim"},
      {"istnieje rzadka ziemia. dig (i blast) mogą zmienić to, co znajdziesz.", "dim"},
      {"", "dim"},
      {"nastroje zmieniają się przy sadzeniu. poletka odłogiem z czasem odpoczywają.", "dim"},
      {"koniczyna w pobliżu chyba pomaga zmęczonej glebie. nawóz też.", "dim"},
      {"deszcz czasem robi coś wyjątkowego ze świeżymi pustymi poletkami…", "dim"},
      {"wyjałowiona gleba to wskazówka, aby zmieniać poletka — nie ślepy zaułek.", "dim"},
  };
  // clang-format on
}

HelpPage helpPestsPl(const XpProgress&) {
  // clang-format off
  return {
      {"── szkodniki ──", "system"},
      {"rosnące rośliny mogą złapać 🐛 — szansa zależy od pogody i gleby.", "dim"},
      {"gdy są szkodniki: dużo wolniejszy wzrost · zbiór niemożliwy.", "dim"},
      {"spray / pest [slot] zużywa jeden pestycyd — działa od razu, kliknij, jeśli masz 🧪.", "dim"},
      {"shoo / hand / swat [slot] jest darmowe od lv 1: 20 min, ✋ na robaku, potem zbiór −1 (min 1).", "dim"},
      {"miej trochę 🧪 w zapasie przed długimi uprawami w złą pogodę.", "dim"},
      {"ul zmniejsza szansę na szkodniki na 8 poletkach wokół siebie (bardziej z ulepszeniami ula).", "dim"},
  };
  // clang-format on
}

HelpPage helpCompanionsPl(const XpProgress&) {
  // clang-format off
  return {
      {"── dobre sąsiedztwo ──", "system"},
      {"niektóre plony lubią określonych sąsiadów (góra, dół, lewo, prawo).", "dim"},
      {"znacznik 🤝 oznacza aktywny bonus sąsiedztwa — darmowe przyspieszenie.", "dim"},
      {"koniczyna lubi wielu. próbuj par i obserwuj czasy wzrostu.", "dim"},
      {"nie każdy plon ma partnera — odkrywanie ich to część zabawy.", "dim"},
  };
  // clang-format on
}

HelpPage helpQuestsPl(const XpProgress&) {
  // clang-format off
  return {
      {"── zadania ──", "system"},
      {"jedno aktywne zadanie (pasek statusu Qpostęp/cel). 5 min przerwy po ukończeniu.", "dim"},
      {"zbieraj, sprzedawaj, kop, podlewaj, gotuj, obsługuj — cele rosną z poziomem.", "dim"},
      {"ukończenie → $ + xp, potem 5 min do następnego. cmd: quest", "dim"},
      {"zadania popychają; prawdziwy postęp to poziom farmera + odblokowania w sklepie.", "dim"},
  };
  // clang-format on
}

HelpPage helpLevelPl(const XpProgress& xp) {
  HelpPage page = {
      {"── poziom farmera ──", "system"},
      {"jesteś na lv " + std::to_string(xp.level) + " / " + std::to_string(kMaxFarmerLevel),
       "success"},
  };
  if (xp.maxed) {
    page.push_back({"maksymalny poziom — widziałeś już każdy odblokowany plon.", "dim"});
  } else {
    page.push_back({"postęp na tym poziomie: " + std::to_string(xp.into) + "/" +
                        std::to_string(xp.need) + " xp",
                    "dim"});
  }
  // clang-format off
  page.insert(page.end(), {
      {"", "dim"},
      {"zbiory dają trochę xp. prawdziwy postęp to wydawanie potraw przy ladzie.", "dim"},
      {"poziomy odblokowują nowe rośliny w sklepie — to gra na długi dystans.", "dim"},
      {"kolejne palniki i większa lada przychodzą z poziomem farmera. wypatruj znaku ★.", "dim"},
      {"obfite zbiory (harvestskill) i extra sztuki (yieldskill) to płatne ulepszenia, nie darmowe z poziomem.", "dim"},
  });
  // clang-format on
  return page;
}

HelpPage helpUpgradesPl(const XpProgress&) {
  // clang-format off
  return {
      {"── ulepszenia ──", "system"},
      {"stały sprzęt farmy — kup raz, potem podnoś tiery.", "dim"},
      {"zakładka: narzędzia → ulepszenia", "success"},
      {"", "dim"},
      {"📅 weathercal  T1 lv7 · T2 lv16 · T3 lv25", "dim"},
      {"   pokazuje w logu ikony nadchodzącej pogody", "dim"},
      {"💳 loyalcard   lv10 · 3640$ · narzędzia −10% (min −1$)", "dim"},
      {"👩\u200d🍳 cookskill  T1–9 · sukces gotowania 60→100% (bazowo 50%; 90% na T4)", "dim"},
      {"   T1–4 lv 3 / 4 / 6 / 8 · potem 92–100% na 13 / 18 / 23 / 28 / 33", "dim"},
      {"🌾 harvestskill  T1–6 · obfity zbiór 2→7% (bazowo 1%)", "dim"},
      {"   lv 1 / 5 / 11 / 15 / 21 / 30 · drogie", "dim"},
      {"🧺 yieldskill   T1 lv19 · T2 lv32 · +1 / +2 plony przy każdym zbiorze", "dim"},
      {"📐 fieldrow    lv14 · 6380$ · pole 4×8 (zagracone)", "dim"},
      {"🐝 hive        T1–4 · lv 17 / 27 / 30 / 34 · 8 sąsiadów −10→20% wzrostu / −45→60% szkodników", "dim"},
      {"   postawione ule zyskują przy ulepszeniu · potem tools buy hive · 970$ za sztukę", "dim"},
      {"   hive <slot>  postaw na pustym poletku · wysadzenie niszczy go na dobre", "dim"},
      {"", "dim"},
      {"komendy:", "warning"},
      {"  tools upgrades              otwiera stół ulepszeń", "dim"},
      {"  tools upgrade weathercal    odblokuj / ulepsz kalendarz", "dim"},
      {"  tools upgrade loyalcard     odblokuj kartę stałego klienta", "dim"},
      {"  tools upgrade cookskill     odblokuj / ulepsz umiejętność gotowania", "dim"},
      {"  tools upgrade harvestskill  odblokuj / ulepsz umiejętność zbioru", "dim"},
      {"  tools upgrade yieldskill    odblokuj / ulepsz umiejętność plonów", "dim"},
      {"  tools upgrade hive          odblokuj / ulepsz ul", "dim"},
      {"  tools buy weathercal|loyalcard|cookskill|harvestskill|yieldskill   to samo (alias)", "dim"},
      {"  forecast                    pokaż ikony pogody: teraz + następne", "dim"},
      {"  weathercal                  alias dla forecast", "dim"},
      {"", "dim"},
      {"więcej ulepszeń później (rozmiar pola, szklarnia…). zobacz IDEAS.md", "dim"},
  };
  // clang-format on
}

HelpPage helpStatsPl(const XpProgress&) {
  // clang-format off
  return {
      {"── statystyki ──", "system"},
      {"cmd: stats  (aliasy: status · ls · ps)", "success"},
      {"pokazuje poziom farmera, pogodę, zadanie, stan pola,", "dim"},
      {"oraz kuchnię: obsłużeni · odeszli głodni · ugotowane · spalone · reputacja.", "dim"},
  };
  // clang-format on
}

HelpPage helpClicksPl(const XpProgress&) {
  // clang-format off
  return {
      {"── mysz i interfejs ──", "system"},
      {"puste poletko + wybrany plon → sadzenie (−1 z zapasu)", "dim"},
      {"puste poletko + wybrany ul → postawienie ula", "dim"},
      {"rośnie → podlej · gotowe ✓ → zbierz · 🐛 → spryskaj (albo shoo, gdy brak 🧪) · kamień → dig×2", "dim"},
      {"ul na poletku → blast×2 (ul przepada)", "dim"},
      {"przeciągnij pasek tytułu · zoom 125|150|175 · Ctrl+Shift+E / G", "dim"},
      {"okno: F6 → czytaj dziennik wiersz po wierszu (strzałki) · Esc → powrót do polecenia", "dim"},
  };
  // clang-format on
}

HelpPage helpCommandsPl(const XpProgress&) {
  // clang-format off
  return {
      {"── lista komend ──", "system"},
      {"ogród:   plant hive water fert spray shoo harvest dig soil confirm cancel", "dim"},
      {"sklep:   shop · shop buy <id> · sell <roślina> [n|all] · sell all", "dim"},
      {"narzędzia: tools · tools buy <id> · sell watercan|…", "dim"},
      {"kuchnia: kitchen · cook <przepis> · claim · serve [n]", "dim"},
      {"info:    inv stats weather forecast soil quest garden", "dim"},
      {"ulepszenia: tools upgrades · tools upgrade <id> · forecast", "dim"},
      {"system:  zoom 100|125|150|175 · author · clear · reset yes · help [temat]", "dim"},
      {"język:   lang en|pl · przełącza język logu i interfejsu", "dim"},
      {"Tab uzupełnia komendy. sloty to 1–24 albo 1–32 z dodatkowym rzędem.", "dim"},
  };
  // clang-format on
}

HelpPage helpStealthPl(const XpProgress&) {
  // clang-format off
  return {
      {"── stealth ──", "system"},
      {"Ctrl+Shift+G         ukryj grę za monitorem procesów; ponownie, by wrócić", "dim"},
      {"                     w X11 także, gdy fokus ma inne okno", "dim"},
      {"Ctrl+G               to samo w hedgeloom-tty; dowolny klawisz wraca", "dim"},
      {"ukryta gra toczy się dalej; wracasz tam, gdzie byłeś.", "dim"},
      {"stealth              pokaż ustawienia", "success"},
      {"stealth idle 5m|off  ukryj po takim czasie bez wpisywania (10s–24h)", "dim"},
      {"stealth blur on|off  ukryj, gdy okno nie ma fokusu", "dim"},
      {"stealth anykey on|off  dowolny klawisz przywraca grę", "dim"},
      {"notify on|off        ciche powiadomienia, gdy okno nie ma fokusu", "dim"},
      {"                     w słowach monitora zadań, najwyżej jedno na minutę", "dim"},
      {"ustawienia zapisują się razem z językiem.", "dim"},
  };
  // clang-format on
}

}  // namespace hedgeloom

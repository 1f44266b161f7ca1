// Generates the demo working directory: the two syllabaries (basic, voiced and
// combined kana) as PNG picture sets, a small BMP set that shows the transparent
// background colour, and vocabulary lists, each in a rōmaji and a kana version.
// Run by hand (make_demo <demo folder>); its output is committed, so that running the
// program needs no Japanese font. Drawing needs Debian's fonts-noto-cjk (Noto Sans
// CJK JP, SIL Open Font License 1.1).
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStringEncoder>
#include <QTextStream>

#include "input/Romaji.h"

#include <cstdio>
#include <cstdlib>
#include <span>

namespace
{

// main loads the font from this exact path and stops with an error naming the path and its Debian
// package if loading fails.
const char* const kFontFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
// main checks that the file registers this family before building the QFont from it by name, so
// the pictures are never drawn with another family.
const char* const kFontFamily = "Noto Sans CJK JP";
// Larger than the 161 x 113 display area, so that pictures stay sharp on screens
// scaled by 2.
const int kSide = 256;

// A kana in both scripts; writeKanaSet takes one column per set and names the picture after
// reading, so the readings within one table must differ or one picture would overwrite another.
struct Kana {
    const char* reading; // file name: a second kana of the same reading carries "2"
    // UTF-8 text of one kana, or of two for a combined kana; kanaPicture counts the decoded
    // characters to choose the font size.
    const char* hiragana;
    const char* katakana;
};

// The 46 basic kana in gojūon order with their Hepburn readings.
const Kana kKana[] = {
    {"a", "あ", "ア"},   {"i", "い", "イ"},   {"u", "う", "ウ"},  {"e", "え", "エ"},
    {"o", "お", "オ"},   {"ka", "か", "カ"},  {"ki", "き", "キ"}, {"ku", "く", "ク"},
    {"ke", "け", "ケ"},  {"ko", "こ", "コ"},  {"sa", "さ", "サ"}, {"shi", "し", "シ"},
    {"su", "す", "ス"},  {"se", "せ", "セ"},  {"so", "そ", "ソ"}, {"ta", "た", "タ"},
    {"chi", "ち", "チ"}, {"tsu", "つ", "ツ"}, {"te", "て", "テ"}, {"to", "と", "ト"},
    {"na", "な", "ナ"},  {"ni", "に", "ニ"},  {"nu", "ぬ", "ヌ"}, {"ne", "ね", "ネ"},
    {"no", "の", "ノ"},  {"ha", "は", "ハ"},  {"hi", "ひ", "ヒ"}, {"fu", "ふ", "フ"},
    {"he", "へ", "ヘ"},  {"ho", "ほ", "ホ"},  {"ma", "ま", "マ"}, {"mi", "み", "ミ"},
    {"mu", "む", "ム"},  {"me", "め", "メ"},  {"mo", "も", "モ"}, {"ya", "や", "ヤ"},
    {"yu", "ゆ", "ユ"},  {"yo", "よ", "ヨ"},  {"ra", "ら", "ラ"}, {"ri", "り", "リ"},
    {"ru", "る", "ル"},  {"re", "れ", "レ"},  {"ro", "ろ", "ロ"}, {"wa", "わ", "ワ"},
    {"o2", "を", "ヲ"},  {"n", "ん", "ン"},
};

// The 25 voiced and semi-voiced kana; ぢ and づ read like じ and ず.
const Kana kDakuten[] = {
    {"ga", "が", "ガ"},  {"gi", "ぎ", "ギ"}, {"gu", "ぐ", "グ"}, {"ge", "げ", "ゲ"},
    {"go", "ご", "ゴ"},  {"za", "ざ", "ザ"}, {"ji", "じ", "ジ"}, {"zu", "ず", "ズ"},
    {"ze", "ぜ", "ゼ"},  {"zo", "ぞ", "ゾ"}, {"da", "だ", "ダ"}, {"ji2", "ぢ", "ヂ"},
    {"zu2", "づ", "ヅ"}, {"de", "で", "デ"}, {"do", "ど", "ド"}, {"ba", "ば", "バ"},
    {"bi", "び", "ビ"},  {"bu", "ぶ", "ブ"}, {"be", "べ", "ベ"}, {"bo", "ぼ", "ボ"},
    {"pa", "ぱ", "パ"},  {"pi", "ぴ", "ピ"}, {"pu", "ぷ", "プ"}, {"pe", "ぺ", "ペ"},
    {"po", "ぽ", "ポ"},
};

// The 33 combined kana: a kana of the i column and a small ya, yu or yo.
const Kana kCombined[] = {
    {"kya", "きゃ", "キャ"}, {"kyu", "きゅ", "キュ"}, {"kyo", "きょ", "キョ"},
    {"sha", "しゃ", "シャ"}, {"shu", "しゅ", "シュ"}, {"sho", "しょ", "ショ"},
    {"cha", "ちゃ", "チャ"}, {"chu", "ちゅ", "チュ"}, {"cho", "ちょ", "チョ"},
    {"nya", "にゃ", "ニャ"}, {"nyu", "にゅ", "ニュ"}, {"nyo", "にょ", "ニョ"},
    {"hya", "ひゃ", "ヒャ"}, {"hyu", "ひゅ", "ヒュ"}, {"hyo", "ひょ", "ヒョ"},
    {"mya", "みゃ", "ミャ"}, {"myu", "みゅ", "ミュ"}, {"myo", "みょ", "ミョ"},
    {"rya", "りゃ", "リャ"}, {"ryu", "りゅ", "リュ"}, {"ryo", "りょ", "リョ"},
    {"gya", "ぎゃ", "ギャ"}, {"gyu", "ぎゅ", "ギュ"}, {"gyo", "ぎょ", "ギョ"},
    {"ja", "じゃ", "ジャ"},  {"ju", "じゅ", "ジュ"},  {"jo", "じょ", "ジョ"},
    {"bya", "びゃ", "ビャ"}, {"byu", "びゅ", "ビュ"}, {"byo", "びょ", "ビョ"},
    {"pya", "ぴゃ", "ピャ"}, {"pyu", "ぴゅ", "ピュ"}, {"pyo", "ぴょ", "ピョ"},
};

// The vowels of the BMP set, each on a background of its own colour.
const struct {
    // Gives the file name "<reading>.bmp" and the key in the set's score file, as for the PNG
    // sets.
    const char* reading;
    // A single kana, drawn by bmpPicture at the caller's full font size.
    const char* kana;
    // Fills every pixel outside the disc and the glyph; bmpPicture draws without antialiasing so
    // that this colour stays exact right up to their edges.
    QRgb background;
    // Colour of the filled circle drawn under the glyph, inset from each edge of the picture.
    QRgb disc;
} kBmpKana[] = {
    {"a", "あ", qRgb(255, 0, 255), qRgb(255, 220, 120)},
    {"i", "い", qRgb(0, 200, 0), qRgb(160, 210, 255)},
    {"u", "う", qRgb(0, 160, 255), qRgb(255, 190, 200)},
    {"e", "え", qRgb(255, 128, 0), qRgb(200, 240, 170)},
    {"o", "お", qRgb(128, 0, 255), qRgb(255, 240, 150)},
};

// One pair of a vocabulary list: the French word, the Japanese in rōmaji as it is
// typed (long vowels as written in kana: "ou", "uu", "ii"; ー as "-"; "n'" for ん
// before a vowel or "y"; a blank between the words of an expression; the particle は
// as "wa"), and the same Japanese in kana.
struct Word {
    // Becomes the left part of the key in both list files, before '*' and the Japanese; the same
    // French word can appear twice with two readings, as "père" does.
    const char* french;
    // checkRomaji converts this text, with its blanks removed, and compares the result with kana
    // before the list is written; a mismatch stops the program.
    const char* romaji;
    // romaji::scriptOf is applied to this text to choose the script that the rōmaji is converted
    // into.
    const char* kana;
};

// Pairs a list name with a view of one of the Word arrays; the span borrows a namespace-scope
// array that lives for the whole run.
struct List {
    const char* name; // the kana version is "<name> (kana)"
    std::span<const Word> words;
};

// The first twenty pairs are the animals of the first demo, in their order.
const Word kAnimaux[] = {
    {"chat", "neko", "ねこ"},           {"chien", "inu", "いぬ"},
    {"oiseau", "tori", "とり"},         {"poisson", "sakana", "さかな"},
    {"cheval", "uma", "うま"},          {"vache", "ushi", "うし"},
    {"cochon", "buta", "ぶた"},         {"souris", "nezumi", "ねずみ"},
    {"lapin", "usagi", "うさぎ"},       {"singe", "saru", "さる"},
    {"ours", "kuma", "くま"},           {"renard", "kitsune", "きつね"},
    {"éléphant", "zou", "ぞう"},        {"tigre", "tora", "とら"},
    {"lion", "raion", "ライオン"},      {"serpent", "hebi", "へび"},
    {"grenouille", "kaeru", "かえる"},  {"tortue", "kame", "かめ"},
    {"mouton", "hitsuji", "ひつじ"},    {"canard", "ahiru", "あひる"},
    {"animal", "doubutsu", "どうぶつ"}, {"poule", "niwatori", "にわとり"},
    {"insecte", "mushi", "むし"},       {"papillon", "chou", "ちょう"},
    {"abeille", "hachi", "はち"},       {"fourmi", "ari", "あり"},
    {"araignée", "kumo", "くも"},       {"moustique", "ka", "か"},
    {"baleine", "kujira", "くじら"},    {"dauphin", "iruka", "いるか"},
    {"requin", "same", "さめ"},         {"pieuvre", "tako", "たこ"},
    {"crabe", "kani", "かに"},          {"corbeau", "karasu", "からす"},
    {"loup", "ookami", "おおかみ"},     {"cerf", "shika", "しか"},
    {"chèvre", "yagi", "やぎ"},         {"girafe", "kirin", "キリン"},
    {"panda", "panda", "パンダ"},       {"manchot", "pengin", "ペンギン"},
};

// The first fifteen pairs are the colours of the first demo.
const Word kCouleurs[] = {
    {"rouge", "aka", "あか"},
    {"bleu", "ao", "あお"},
    {"blanc", "shiro", "しろ"},
    {"noir", "kuro", "くろ"},
    {"jaune", "kiiro", "きいろ"},
    {"vert", "midori", "みどり"},
    {"marron", "chairo", "ちゃいろ"},
    {"rose", "pinku", "ピンク"},
    {"violet", "murasaki", "むらさき"},
    {"gris", "haiiro", "はいいろ"},
    {"orange", "orenji", "オレンジ"},
    {"doré", "kin'iro", "きんいろ"},
    {"argenté", "gin'iro", "ぎんいろ"},
    {"bleu clair", "mizuiro", "みずいろ"},
    {"couleur", "iro", "いろ"},
    {"rose", "momoiro", "ももいろ"},
    {"gris", "gure-", "グレー"},
    {"bleu marine", "kon'iro", "こんいろ"},
    {"vert clair", "kimidori", "きみどり"},
    {"beige", "be-ju", "ベージュ"},
    {"transparent", "toumei", "とうめい"},
    {"rouge (adjectif)", "akai", "あかい"},
    {"bleu (adjectif)", "aoi", "あおい"},
    {"blanc (adjectif)", "shiroi", "しろい"},
    {"noir (adjectif)", "kuroi", "くろい"},
    {"jaune (adjectif)", "kiiroi", "きいろい"},
    {"marron (adjectif)", "chairoi", "ちゃいろい"},
};

// The first twenty pairs are the numbers of the first demo; four, seven, nine and
// zero have two readings, which the synonym rule accepts alike.
const Word kNombres[] = {
    {"zéro", "zero", "ゼロ"},
    {"un", "ichi", "いち"},
    {"deux", "ni", "に"},
    {"trois", "san", "さん"},
    {"quatre", "yon", "よん"},
    {"cinq", "go", "ご"},
    {"six", "roku", "ろく"},
    {"sept", "nana", "なな"},
    {"huit", "hachi", "はち"},
    {"neuf", "kyuu", "きゅう"},
    {"dix", "juu", "じゅう"},
    {"onze", "juuichi", "じゅういち"},
    {"douze", "juuni", "じゅうに"},
    {"vingt", "nijuu", "にじゅう"},
    {"trente", "sanjuu", "さんじゅう"},
    {"quarante", "yonjuu", "よんじゅう"},
    {"cinquante", "gojuu", "ごじゅう"},
    {"cent", "hyaku", "ひゃく"},
    {"mille", "sen", "せん"},
    {"dix mille", "ichiman", "いちまん"},
    {"zéro", "rei", "れい"},
    {"quatre", "shi", "し"},
    {"sept", "shichi", "しち"},
    {"neuf", "ku", "く"},
    {"treize", "juusan", "じゅうさん"},
    {"quatorze", "juuyon", "じゅうよん"},
    {"quinze", "juugo", "じゅうご"},
    {"dix-sept", "juunana", "じゅうなな"},
    {"dix-neuf", "juukyuu", "じゅうきゅう"},
    {"soixante", "rokujuu", "ろくじゅう"},
    {"soixante-dix", "nanajuu", "ななじゅう"},
    {"quatre-vingts", "hachijuu", "はちじゅう"},
    {"quatre-vingt-dix", "kyuujuu", "きゅうじゅう"},
    {"deux cents", "nihyaku", "にひゃく"},
    {"trois cents", "sanbyaku", "さんびゃく"},
    {"six cents", "roppyaku", "ろっぴゃく"},
    {"huit cents", "happyaku", "はっぴゃく"},
    {"trois mille", "sanzen", "さんぜん"},
    {"huit mille", "hassen", "はっせん"},
    {"cent mille", "juuman", "じゅうまん"},
    {"un million", "hyakuman", "ひゃくまん"},
};

// Expressions of several words keep blanks in rōmaji, such as "ja mata"; checkRomaji drops them
// before converting, so the result must match じゃまた written solid.
const Word kSalutations[] = {
    {"bonjour", "konnichiwa", "こんにちは"},
    {"bonjour (le matin)", "ohayou gozaimasu", "おはようございます"},
    {"bonsoir", "konbanwa", "こんばんは"},
    {"bonne nuit", "oyasuminasai", "おやすみなさい"},
    {"au revoir", "sayounara", "さようなら"},
    {"allô", "moshimoshi", "もしもし"},
    {"enchanté", "hajimemashite", "はじめまして"},
    {"je compte sur vous", "yoroshiku onegaishimasu", "よろしくおねがいします"},
    {"merci", "arigatou", "ありがとう"},
    {"merci beaucoup", "arigatou gozaimasu", "ありがとうございます"},
    {"de rien", "dou itashimashite", "どういたしまして"},
    {"excusez-moi", "sumimasen", "すみません"},
    {"pardon", "gomennasai", "ごめんなさい"},
    {"oui", "hai", "はい"},
    {"non", "iie", "いいえ"},
    {"je vous en prie", "douzo", "どうぞ"},
    {"s'il vous plaît", "onegaishimasu", "おねがいします"},
    {"bon appétit", "itadakimasu", "いただきます"},
    {"merci pour le repas", "gochisousama deshita", "ごちそうさまでした"},
    {"j'y vais", "ittekimasu", "いってきます"},
    {"à tout à l'heure (à qui part)", "itterasshai", "いってらっしゃい"},
    {"je suis rentré", "tadaima", "ただいま"},
    {"bon retour à la maison", "okaerinasai", "おかえりなさい"},
    {"bienvenue (au magasin)", "irasshaimase", "いらっしゃいませ"},
    {"à plus tard", "ja mata", "じゃまた"},
    {"à demain", "mata ashita", "またあした"},
    {"félicitations", "omedetou", "おめでとう"},
    {"bon anniversaire", "tanjoubi omedetou", "たんじょうびおめでとう"},
    {"bonne année", "akemashite omedetou", "あけましておめでとう"},
    {"comment allez-vous ?", "ogenki desu ka", "おげんきですか"},
    {"je vais bien", "genki desu", "げんきです"},
    {"un instant, s'il vous plaît", "chotto matte kudasai", "ちょっとまってください"},
    {"je comprends", "wakarimasu", "わかります"},
    {"je ne comprends pas", "wakarimasen", "わかりません"},
    {"pas de problème", "daijoubu", "だいじょうぶ"},
    {"courage", "ganbatte", "がんばって"},
    {"au secours", "tasukete", "たすけて"},
};

// Father, mother, elder brother, elder sister and grandparents have a plain word for
// one's own and a polite one, both right; « je » is watashi or boku.
const Word kFamille[] = {
    {"famille", "kazoku", "かぞく"},
    {"parents", "ryoushin", "りょうしん"},
    {"père", "chichi", "ちち"},
    {"père", "otousan", "おとうさん"},
    {"mère", "haha", "はは"},
    {"mère", "okaasan", "おかあさん"},
    {"frère aîné", "ani", "あに"},
    {"frère aîné", "oniisan", "おにいさん"},
    {"sœur aînée", "ane", "あね"},
    {"sœur aînée", "oneesan", "おねえさん"},
    {"frère cadet", "otouto", "おとうと"},
    {"sœur cadette", "imouto", "いもうと"},
    {"frères et sœurs", "kyoudai", "きょうだい"},
    {"grand-père", "sofu", "そふ"},
    {"grand-père", "ojiisan", "おじいさん"},
    {"grand-mère", "sobo", "そぼ"},
    {"grand-mère", "obaasan", "おばあさん"},
    {"oncle", "oji", "おじ"},
    {"tante", "oba", "おば"},
    {"cousin", "itoko", "いとこ"},
    {"mari", "otto", "おっと"},
    {"épouse", "tsuma", "つま"},
    {"fils", "musuko", "むすこ"},
    {"fille (enfant)", "musume", "むすめ"},
    {"enfant", "kodomo", "こども"},
    {"bébé", "akachan", "あかちゃん"},
    {"ami", "tomodachi", "ともだち"},
    {"personne", "hito", "ひと"},
    {"homme", "otoko", "おとこ"},
    {"femme", "onna", "おんな"},
    {"je", "watashi", "わたし"},
    {"je", "boku", "ぼく"},
    {"tu, vous", "anata", "あなた"},
    {"il", "kare", "かれ"},
    {"elle", "kanojo", "かのじょ"},
};

// jambe and pied share the rōmaji and kana あし, so their two keys differ only by the French part.
const Word kCorps[] = {
    {"corps", "karada", "からだ"},
    {"tête", "atama", "あたま"},
    {"visage", "kao", "かお"},
    {"cheveux", "kami", "かみ"},
    {"front", "hitai", "ひたい"},
    {"sourcils", "mayu", "まゆ"},
    {"œil", "me", "め"},
    {"oreille", "mimi", "みみ"},
    {"nez", "hana", "はな"},
    {"joue", "hoo", "ほお"},
    {"bouche", "kuchi", "くち"},
    {"lèvres", "kuchibiru", "くちびる"},
    {"dent", "ha", "は"},
    {"langue", "shita", "した"},
    {"menton", "ago", "あご"},
    {"cou", "kubi", "くび"},
    {"gorge", "nodo", "のど"},
    {"épaule", "kata", "かた"},
    {"bras", "ude", "うで"},
    {"main", "te", "て"},
    {"doigt", "yubi", "ゆび"},
    {"ongle", "tsume", "つめ"},
    {"poitrine", "mune", "むね"},
    {"ventre", "onaka", "おなか"},
    {"nombril", "heso", "へそ"},
    {"dos", "senaka", "せなか"},
    {"fesses", "oshiri", "おしり"},
    {"jambe", "ashi", "あし"},
    {"pied", "ashi", "あし"},
    {"genou", "hiza", "ひざ"},
    {"peau", "hada", "はだ"},
    {"os", "hone", "ほね"},
    {"sang", "chi", "ち"},
    {"cœur (organe)", "shinzou", "しんぞう"},
    {"cœur (sentiments)", "kokoro", "こころ"},
};

// Entries written in katakana, such as コーヒー, make checkRomaji convert into katakana, because the
// target script is taken from the kana.
const Word kNourriture[] = {
    {"eau", "mizu", "みず"},
    {"thé vert", "ocha", "おちゃ"},
    {"café", "ko-hi-", "コーヒー"},
    {"lait", "gyuunyuu", "ぎゅうにゅう"},
    {"jus de fruits", "ju-su", "ジュース"},
    {"bière", "bi-ru", "ビール"},
    {"saké", "sake", "さけ"},
    {"riz cuit, repas", "gohan", "ごはん"},
    {"riz (grains)", "kome", "こめ"},
    {"pain", "pan", "パン"},
    {"viande", "niku", "にく"},
    {"bœuf", "gyuuniku", "ぎゅうにく"},
    {"porc", "butaniku", "ぶたにく"},
    {"poulet", "toriniku", "とりにく"},
    {"poisson", "sakana", "さかな"},
    {"œuf", "tamago", "たまご"},
    {"tofu", "toufu", "とうふ"},
    {"légume", "yasai", "やさい"},
    {"pomme de terre", "jagaimo", "じゃがいも"},
    {"carotte", "ninjin", "にんじん"},
    {"oignon", "tamanegi", "たまねぎ"},
    {"tomate", "tomato", "トマト"},
    {"fruit", "kudamono", "くだもの"},
    {"pomme", "ringo", "りんご"},
    {"mandarine", "mikan", "みかん"},
    {"banane", "banana", "バナナ"},
    {"fraise", "ichigo", "いちご"},
    {"raisin", "budou", "ぶどう"},
    {"pêche", "momo", "もも"},
    {"pastèque", "suika", "すいか"},
    {"sel", "shio", "しお"},
    {"sucre", "satou", "さとう"},
    {"sauce soja", "shouyu", "しょうゆ"},
    {"soupe miso", "misoshiru", "みそしる"},
    {"sushi", "sushi", "すし"},
    {"nouilles de blé", "udon", "うどん"},
    {"nouilles de sarrasin", "soba", "そば"},
    {"gâteau", "ke-ki", "ケーキ"},
    {"glace", "aisukuri-mu", "アイスクリーム"},
    {"friandises", "okashi", "おかし"},
    {"petit déjeuner", "asagohan", "あさごはん"},
    {"déjeuner", "hirugohan", "ひるごはん"},
    {"dîner", "bangohan", "ばんごはん"},
    {"baguettes", "hashi", "はし"},
    {"délicieux", "oishii", "おいしい"},
};

// かえる also appears in kAnimaux under another French word; each list goes to files of its own, so
// the two entries never share a key.
const Word kVerbes[] = {
    {"manger", "taberu", "たべる"},
    {"boire", "nomu", "のむ"},
    {"aller", "iku", "いく"},
    {"venir", "kuru", "くる"},
    {"rentrer", "kaeru", "かえる"},
    {"faire", "suru", "する"},
    {"voir, regarder", "miru", "みる"},
    {"écouter, entendre", "kiku", "きく"},
    {"lire", "yomu", "よむ"},
    {"écrire", "kaku", "かく"},
    {"parler", "hanasu", "はなす"},
    {"dire", "iu", "いう"},
    {"acheter", "kau", "かう"},
    {"vendre", "uru", "うる"},
    {"dormir", "neru", "ねる"},
    {"se lever (du lit)", "okiru", "おきる"},
    {"se mettre debout", "tatsu", "たつ"},
    {"s'asseoir", "suwaru", "すわる"},
    {"attendre", "matsu", "まつ"},
    {"marcher", "aruku", "あるく"},
    {"courir", "hashiru", "はしる"},
    {"nager", "oyogu", "およぐ"},
    {"jouer", "asobu", "あそぶ"},
    {"travailler", "hataraku", "はたらく"},
    {"étudier", "benkyou suru", "べんきょうする"},
    {"apprendre", "narau", "ならう"},
    {"enseigner", "oshieru", "おしえる"},
    {"comprendre", "wakaru", "わかる"},
    {"savoir, connaître", "shiru", "しる"},
    {"penser", "omou", "おもう"},
    {"utiliser", "tsukau", "つかう"},
    {"fabriquer", "tsukuru", "つくる"},
    {"ouvrir", "akeru", "あける"},
    {"fermer", "shimeru", "しめる"},
    {"entrer", "hairu", "はいる"},
    {"sortir", "deru", "でる"},
    {"donner", "ageru", "あげる"},
    {"recevoir", "morau", "もらう"},
    {"prendre", "toru", "とる"},
    {"monter (dans un véhicule)", "noru", "のる"},
    {"rencontrer", "au", "あう"},
    {"chanter", "utau", "うたう"},
    {"habiter", "sumu", "すむ"},
    {"mourir", "shinu", "しぬ"},
    {"il y a (une chose)", "aru", "ある"},
    {"il y a (un être vivant)", "iru", "いる"},
};

// Every entry here is in hiragana, so the whole list is checked against conversions into one
// script.
const Word kCalendrier[] = {
    {"lundi", "getsuyoubi", "げつようび"},
    {"mardi", "kayoubi", "かようび"},
    {"mercredi", "suiyoubi", "すいようび"},
    {"jeudi", "mokuyoubi", "もくようび"},
    {"vendredi", "kin'youbi", "きんようび"},
    {"samedi", "doyoubi", "どようび"},
    {"dimanche", "nichiyoubi", "にちようび"},
    {"janvier", "ichigatsu", "いちがつ"},
    {"février", "nigatsu", "にがつ"},
    {"mars", "sangatsu", "さんがつ"},
    {"avril", "shigatsu", "しがつ"},
    {"mai", "gogatsu", "ごがつ"},
    {"juin", "rokugatsu", "ろくがつ"},
    {"juillet", "shichigatsu", "しちがつ"},
    {"août", "hachigatsu", "はちがつ"},
    {"septembre", "kugatsu", "くがつ"},
    {"octobre", "juugatsu", "じゅうがつ"},
    {"novembre", "juuichigatsu", "じゅういちがつ"},
    {"décembre", "juunigatsu", "じゅうにがつ"},
    {"jour", "hi", "ひ"},
    {"semaine", "shuu", "しゅう"},
    {"mois", "tsuki", "つき"},
    {"année", "toshi", "とし"},
    {"aujourd'hui", "kyou", "きょう"},
    {"demain", "ashita", "あした"},
    {"hier", "kinou", "きのう"},
    {"tous les jours", "mainichi", "まいにち"},
    {"matin", "asa", "あさ"},
    {"ce matin", "kesa", "けさ"},
    {"midi", "hiru", "ひる"},
    {"soir", "ban", "ばん"},
    {"ce soir", "konban", "こんばん"},
    {"nuit", "yoru", "よる"},
    {"matinée (avant midi)", "gozen", "ごぜん"},
    {"après-midi", "gogo", "ごご"},
    {"maintenant", "ima", "いま"},
    {"heure (durée)", "jikan", "じかん"},
    {"minute", "fun", "ふん"},
    {"cette semaine", "konshuu", "こんしゅう"},
    {"la semaine prochaine", "raishuu", "らいしゅう"},
    {"la semaine dernière", "senshuu", "せんしゅう"},
    {"week-end", "shuumatsu", "しゅうまつ"},
    {"cette année", "kotoshi", "ことし"},
    {"l'année prochaine", "rainen", "らいねん"},
    {"l'année dernière", "kyonen", "きょねん"},
    {"anniversaire", "tanjoubi", "たんじょうび"},
};

// Each entry gives two files under vocabulaire/, "<name>.ini" with the rōmaji and "<name>
// (kana).ini" with the kana; the name goes into the file name unchanged.
const List kLists[] = {
    {"Animaux", kAnimaux},
    {"Couleurs", kCouleurs},
    {"Nombres", kNombres},
    {"Salutations et expressions", kSalutations},
    {"Famille", kFamille},
    {"Corps", kCorps},
    {"Nourriture et boissons", kNourriture},
    {"Verbes", kVerbes},
    {"Jours, mois et heures", kCalendrier},
};

// Every failure to create or write goes through here, so a run either writes all files or stops at
// the first failure, leaving the files written before it in place.
[[noreturn]] void fail(const QString& what)
{
    // The buffer from qPrintable lives until the end of this statement, which is long enough for
    // fprintf to use it.
    std::fprintf(stderr, "make_demo: %s\n", qPrintable(what));
    // Exit status 1 tells the caller that the output is incomplete.
    std::exit(1);
}

// The format is given explicitly rather than guessed from the suffix; save returns false when the
// encoding or the write fails.
void save(const QImage& image, const QString& path, const char* format)
{
    if (!image.save(path, format))
        fail(QStringLiteral("cannot write %1").arg(path));
}

// For a QFile, WriteOnly truncates an existing file, so a rerun replaces the earlier output; a
// short write counts as a failure just like a failed open.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        fail(QStringLiteral("cannot write %1").arg(path));
}

// The ink, not the line box, is centred: a kana sits in the middle of its picture
// whatever room the font keeps above and below it.
void drawGlyph(QPainter& painter, const QFont& font, const char* kana)
{
    // The path is laid out with its baseline origin at (0, 0), so its box lies mostly above y = 0;
    // only the centre of that box is used below.
    QPainterPath glyph;
    glyph.addText(0, 0, font, QString::fromUtf8(kana));
    // save and restore keep the translation from carrying over to later drawing with the same
    // painter.
    painter.save();
    // Moves the centre of the ink box onto (128, 128) for a side of 256: a box centred at (60,
    // -40) gives a shift of (68, 168).
    painter.translate(QPointF(kSide, kSide) / 2 - glyph.boundingRect().center());
    // Filling the path with no pen keeps the ink exactly the shape that was measured.
    painter.fillPath(glyph, Qt::black);
    painter.restore();
}

// A combined kana is two glyphs side by side: a smaller size keeps both inside.
QImage kanaPicture(QFont font, const char* kana)
{
    // size() counts UTF-16 units and every kana here takes one, so only the two-kana combined
    // entries shrink from 192 to 112 pixels; the font is a copy, so the caller's size is
    // unchanged.
    if (QString::fromUtf8(kana).size() > 1)
        font.setPixelSize(kSide * 7 / 16);
    // RGB32 has no alpha channel; the white fill makes the whole background opaque.
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Smooth edges are allowed here because the PNG sets do not depend on one exact background
    // colour.
    painter.setRenderHint(QPainter::Antialiasing);
    drawGlyph(painter, font, kana);
    return image;
}

// No antialiasing: the background must stay one exact colour up to the disc and the
// glyph, or a fringe of blended pixels would survive the transparency.
QImage bmpPicture(const QFont& font, const char* kana, QRgb background, QRgb disc)
{
    // The background is filled first; the disc and the glyph are drawn over it in that order.
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Without NoPen the disc would get an outline in the painter's default pen.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(disc));
    // With integer division kSide / 12 is 21 and kSide * 5 / 6 is 213, so the disc spans pixels 21
    // to 233 and leaves a margin of plain background on every side.
    painter.drawEllipse(QRect(kSide / 12, kSide / 12, kSide * 5 / 6, kSide * 5 / 6));
    // The caller's font is used unchanged, since each BMP picture holds a single kana.
    drawGlyph(painter, font, kana);
    return image;
}

// Joins the lines with CRLF and ends the last line with one as well; an empty list gives just
// "\r\n".
QByteArray crlf(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

// A set's score file as a first refresh leaves it: every picture at 0 points.
void writeSetScores(const QString& folder, const QStringList& keys)
{
    // [Mots] comes first here, then [General]; each key is a picture file name with 0 points.
    QStringList lines{QStringLiteral("[Mots]")};
    for (const QString& key : keys)
        lines << key + QStringLiteral("=0");
    // Nombre is the number of pictures, for example 46 for the basic kana set and 5 for the BMP
    // set.
    lines << QStringLiteral("[General]") << QStringLiteral("Score=0")
          << QStringLiteral("Nombre=%1").arg(keys.size());
    // Written as UTF-8 with no byte-order mark; the keys and headers are all ASCII, so the bytes
    // are the same in any ASCII-compatible encoding.
    writeBytes(folder + QStringLiteral("/infos.ini"), crlf(lines));
}

// mkpath creates any missing parent folders and also succeeds when the folder already exists, so a
// rerun does not fail here.
void makeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        fail(QStringLiteral("cannot create %1").arg(path));
}

void writeList(const QString& path, const QStringList& keys)
{
    // Same key=0 form as writeSetScores, but with [General] first and Nombre before Score.
    QStringList lines{QStringLiteral("[General]"), QStringLiteral("Nombre=%1").arg(keys.size()),
                      QStringLiteral("Score=0"), QStringLiteral("[Mots]")};
    for (const QString& key : keys)
        lines << key + QStringLiteral("=0");
    // Built as a QString rather than through crlf, because the encoding is chosen only after
    // trying Windows-1252 on the text.
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");

    // Windows-1252 where it can hold the text, as the program itself writes; UTF-8 with
    // a byte-order mark otherwise (kana).
    QStringEncoder encoder("windows-1252");
    // Any character outside Windows-1252, such as a kana, sets the encoder's error flag; the whole
    // file is then written as UTF-8 instead, so one file never mixes encodings.
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        bytes = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    writeBytes(path, bytes);
}

// The rōmaji of a pair must give its kana through the answer field's conversion, so
// that both versions of a list ask the same thing; only the particle は, written "wa"
// as it is heard, is typed otherwise ("ha").
void checkRomaji(const Word& word)
{
    // kana is the reference that the conversion must reproduce.
    const QString kana = QString::fromUtf8(word.kana);
    // Blanks between words are removed so that multi-word entries compare with kana written solid.
    const QString typed = QString::fromUtf8(word.romaji).remove(u' ');
    // The target script comes from the kana, so "raion" is checked against ライオン with a katakana
    // conversion.
    const QString converted = romaji::toKana(typed, romaji::scriptOf(kana), true);
    // Both sides map は to わ before comparing, so "konnichiwa" giving こんにちわ matches こんにちは; the
    // copies are needed because replace changes its string in place and both strings are reused in
    // the message.
    if (QString(converted).replace(u'は', u'わ') != QString(kana).replace(u'は', u'わ'))
        fail(QStringLiteral("%1: \"%2\" gives %3, not %4")
                 .arg(QString::fromUtf8(word.french), QString::fromUtf8(word.romaji), converted,
                      kana));
}

// A set of kana pictures with its score file: "<reading>.png" for each kana.
void writeKanaSet(const QString& folder, std::span<const Kana> kanas, bool katakana,
                  const QFont& font)
{
    // The folder is created before any picture is written; pictures already there under the same
    // names are overwritten.
    makeFolder(folder);
    QStringList keys;
    // Keys follow the order of the table, so the score file lists the pictures in that order.
    for (const Kana& kana : kanas) {
        // Readings are ASCII, so decoding them as Latin-1 gives the same text.
        const QString name = QString::fromLatin1(kana.reading) + QStringLiteral(".png");
        // The reading, and so the file name, is the same in both scripts; the two scripts go to
        // separate folders.
        save(kanaPicture(font, katakana ? kana.katakana : kana.hiragana), folder + u'/' + name,
             "PNG");
        keys << name;
    }
    // The score file is written only after every picture of the set has been saved.
    writeSetScores(folder, keys);
}

} // namespace

// Takes exactly one argument, the demo root; everything is written under its kana/ and
// vocabulaire/ folders.
int main(int argc, char* argv[])
{
    // The offscreen platform is set before QGuiApplication is built, so the tool runs without a
    // display; the application object must exist before fonts are registered and text is drawn.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The argument count is checked after the application object is built, since Qt may remove its
    // own options from argc and argv.
    if (argc != 2)
        fail(QStringLiteral("usage: make_demo <demo folder>"));
    // The path is decoded from the local 8-bit encoding in which the system passes arguments.
    const QString root = QString::fromLocal8Bit(argv[1]);

    // A negative id means the file could not be loaded; a file that loads without the expected
    // family also stops the run.
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kFontFile));
    if (id < 0 ||
        !QFontDatabase::applicationFontFamilies(id).contains(QString::fromLatin1(kFontFamily)))
        fail(QStringLiteral("cannot load %1 from %2 (Debian package fonts-noto-cjk)")
                 .arg(kFontFamily, kFontFile));
    QFont font(QString::fromLatin1(kFontFamily));
    // 192 pixels, three quarters of the side, for single kana; kanaPicture lowers it for two-kana
    // entries.
    font.setPixelSize(kSide * 3 / 4);

    // Hiragana first, then katakana; each gives three sibling folders named after the script, for
    // example "kana/Katakana — dakuten".
    for (const bool katakana : {false, true}) {
        const QString script = katakana ? QStringLiteral("Katakana") : QStringLiteral("Hiragana");
        const QString sets = root + QStringLiteral("/kana/") + script;
        writeKanaSet(sets, kKana, katakana, font);
        writeKanaSet(sets + QStringLiteral(" — dakuten"), kDakuten, katakana, font);
        writeKanaSet(sets + QStringLiteral(" — combinaisons"), kCombined, katakana, font);
    }

    // The BMP set sits beside the kana sets and reuses the full-size font.
    const QString bmpFolder = root + QStringLiteral("/kana/Voyelles BMP");
    makeFolder(bmpFolder);
    QStringList bmpKeys;
    // Each vowel is drawn with its own background and disc colours, and its file name becomes a
    // key in the set's score file.
    for (const auto& kana : kBmpKana) {
        const QString name = QString::fromLatin1(kana.reading) + QStringLiteral(".bmp");
        save(bmpPicture(font, kana.kana, kana.background, kana.disc), bmpFolder + u'/' + name,
             "BMP");
        bmpKeys << name;
    }
    writeSetScores(bmpFolder, bmpKeys);

    // The trailing slash lets each list name be appended directly.
    const QString lists = root + QStringLiteral("/vocabulaire/");
    makeFolder(lists);
    for (const List& list : kLists) {
        QStringList inRomaji;
        QStringList inKana;
        // Every pair of a list is checked before either of its files is written; a failing pair
        // stops the run with the earlier lists already on disk.
        for (const Word& word : list.words) {
            checkRomaji(word);
            // A key is the French word, '*', then the Japanese, for example chat*neko in one file
            // and chat*ねこ in the other.
            const QString french = QString::fromUtf8(word.french) + u'*';
            inRomaji << french + QString::fromUtf8(word.romaji);
            inKana << french + QString::fromUtf8(word.kana);
        }
        const QString name = lists + QString::fromUtf8(list.name);
        // The rōmaji file and the kana file hold the same keys in the same order, apart from the
        // Japanese part.
        writeList(name + QStringLiteral(".ini"), inRomaji);
        writeList(name + QStringLiteral(" (kana).ini"), inKana);
    }
    return 0;
}

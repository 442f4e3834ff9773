// Italian question and dare cards.
#include "cards/deck_tables.h"

namespace dicedare {
namespace {

// 30 rows, 0 to 29, three more than the Spanish, French and Portuguese decks. The additions are
// not all at the end: row 26 asks about dreams, which moves the fetish question to row 27, while
// in those three decks it is row 26. The same row number therefore need not give the same question
// in two languages.
constexpr std::string_view question[] = {
    "mostra la cronologia del tuo telefono",
    "racconta cosa faresti se un giorno ti svegliassi nel corpo di qualcun altro",
    "a cosa pensi quando sei in bagno?",
    "racconta come baci e fai una dimostrazione",
    "confessa il tuo piacere più segreto",
    "rivela il tuo segreto più nascosto",
    "qual è la tua abitudine più segreta?",
    "scegli una canzone che canti sotto la doccia e cantala",
    "qual è la cosa più illegale che tu abbia mai fatto?",
    "ti piacerebbe sposarti un giorno? con che tipo di persona?",
    "qual è la tua storia più imbarazzante?",
    "qual è la tua paura più grande?",
    "racconta cosa fai quando a casa non c'è nessuno",
    "parla della persona che vorresti vedere nuda",
    "chi dei presenti vorresti vedere senza vestiti?",
    "a chi hai raccontato la bugia più grossa?",
    "a chi di noi hai mentito, e qual era la bugia?",
    "qual è la tua insicurezza più grande?",
    "mostra la persona che ti segue e che trovi più attraente",
    "mostra la persona che ti segue di cui preferisci le foto",
    "mostra la persona con cui vorresti chattare di più sui social",
    "racconta qualcosa di disgustoso su di te",
    "racconta una storia divertente che ti è capitata",
    "qual è il giorno di cui ti penti di più?",
    "racconta di un giorno in cui hai pianto",
    "parla del momento più disperato della tua vita",
    "raccontaci i tuoi sogni",
    "hai un feticcio? se sì, raccontalo",
    "parlaci della tua biancheria intima",
    "con chi e dove è stato il tuo primo bacio?",
};

// 37 rows, 0 to 36. The count equals the French one, yet the last rows differ: row 36 is the
// ketchup card here and the monkey card in French. Equal sizes thus do not make two decks
// translations of each other row by row. The apostrophes in `di'` and `l'ultima` need no backslash
// inside a double-quoted literal.
constexpr std::string_view dare[] = {
    "chiama il tuo vecchio amore",
    "mettiti in piedi in mezzo alla stanza e osserva un minuto di silenzio",
    "balla senza musica",
    "scrivi «ti amo» a 2 persone",
    "chiama i tuoi genitori e di' che hai lasciato la scuola o il lavoro, poi di' subito che era un obbligo del gioco",
    "chiama una persona della tua rubrica che sta al gioco, chiedile di fare il ristorante e ordina la cosa più assurda che ti viene in mente",
    "dai il tuo telefono a qualcuno e lascia che ci curiosi dentro",
    "pubblica una foto scattata adesso sul profilo scelto dai tuoi amici",
    "pubblica una confessione sul profilo social scelto dai tuoi amici",
    "scrivi un messaggio e lascia che i tuoi amici scelgano a chi mandarlo",
    "fai un minuto di cabaret",
    "non parlare fino alla fine della partita",
    "tieni gli occhi chiusi fino al tuo prossimo turno",
    "chiama tuo padre facendo finta di aver bevuto troppo",
    "mostra il tuo ultimo messaggio su Instagram",
    "mostra il tuo ultimo messaggio su WhatsApp",
    "mostra il tuo ultimo messaggio su Facebook",
    "mostra il tuo ultimo SMS",
    "fai 5 flessioni",
    "fai 5 addominali",
    "lancia uno sguardo seducente alla persona accanto a te",
    "mostra l'ultima foto della tua galleria",
    "corri sul posto per un minuto",
    "metti la sveglia alle 5 del mattino per una settimana",
    "fai yoga in un luogo pubblico",
    "fai il giro della stanza saltando come una rana",
    "toccati il naso con la lingua, filmati e pubblica il video",
    "stai in equilibrio su una gamba sola per un minuto",
    "chiudi gli occhi e bacia l'oggetto che ti porgono i tuoi amici",
    "annusa i calzini di chi ti siede a destra",
    "blocca le ultime 3 persone che hanno iniziato a seguirti",
    "dai un bacio sull'orecchio a chi vuoi, se è d'accordo",
    "lascia che i tuoi amici ti facciano il solletico per un minuto",
    "chiama una persona della tua rubrica che sta al gioco e convincila di qualcosa di assurdo",
    "sfila come in passerella per un minuto",
    "alzati e fai 10 giravolte",
    "mangia un cucchiaio di ketchup",
};

}  // namespace

// A const object at namespace scope is by default visible only in its own file; `extern`, here and
// in cards/deck_tables.h, gives it the external linkage through which cards/languages.h reaches
// it. The two arrays stay hidden in the unnamed namespace, so other files get at the cards only
// through these spans, with their lengths of 30 and 37.
extern const TruthDareDecks italian_decks{question, dare};

}  // namespace dicedare

// French question and dare cards. A narrow no-break space (\u202f) holds "?", ":" and
// the guillemets to their words, as French typography wants.
#include "cards/deck_tables.h"

namespace dicedare {
namespace {

constexpr std::string_view question[] = {
    "affichez l'historique de votre téléphone",
    "racontez ce que vous feriez si vous vous réveilliez un jour dans le corps de quelqu'un d'autre",
    "à quoi pensez-vous quand vous êtes aux toilettes\u202f?",
    "parlez de votre façon d'embrasser et faites une démonstration",
    "avouez votre plaisir le plus secret",
    "révélez votre secret le mieux gardé",
    "quelle est votre habitude la plus secrète\u202f?",
    "choisissez une chanson que vous chantez sous la douche et chantez-la",
    "quelle est la chose la plus illégale que vous ayez jamais faite\u202f?",
    "aimeriez-vous vous marier un jour\u202f? avec quel genre de personne\u202f?",
    "quelle est votre histoire la plus gênante\u202f?",
    "quelle est votre plus grande peur\u202f?",
    "racontez ce que vous faites quand vous êtes seul(e) à la maison",
    "parlez de la personne que vous aimeriez voir nue",
    "qui, parmi les joueurs, aimeriez-vous voir nu(e)\u202f?",
    "à qui avez-vous raconté votre plus gros mensonge\u202f?",
    "à qui, parmi nous, avez-vous déjà menti, et quel était ce mensonge\u202f?",
    "quel est votre plus gros complexe\u202f?",
    "montrez la personne abonnée à votre compte que vous trouvez la plus séduisante",
    "montrez la personne abonnée à votre compte dont vous préférez les photos",
    "montrez la personne à qui vous aimeriez le plus parler sur les réseaux sociaux",
    "racontez un truc dégoûtant sur vous",
    "racontez une histoire drôle qui vous est arrivée",
    "quel est le jour que vous regrettez le plus\u202f?",
    "racontez un jour où vous avez pleuré",
    "racontez le jour où vous vous êtes senti(e) le plus désemparé(e)",
    "êtes-vous fétichiste de quelque chose\u202f? si oui, de quoi\u202f?",
};

constexpr std::string_view dare[] = {
    "Appelle ton vieil amour",
    "mettez-vous debout au milieu de la pièce et observez une minute de silence",
    "dansez seul(e) sans musique",
    "envoyez «\u202fje t'aime\u202f» à 2 personnes",
    "appelez vos parents, annoncez-leur que vous avez quitté l'école ou votre travail, puis dites-leur aussitôt que c'était un gage",
    "appelez une personne de vos contacts qui joue le jeu, demandez-lui de faire le restaurant et passez la commande la plus farfelue possible",
    "donnez votre téléphone à quelqu'un et laissez cette personne fouiller dedans",
    "publiez une photo prise à l'instant sur le compte choisi par vos amis",
    "publiez une confession sur le réseau social choisi par vos amis",
    "écrivez un message\u202f: vos amis choisissent à qui l'envoyer",
    "faites un sketch comique d'une minute",
    "ne dites plus un mot jusqu'à la fin de la partie",
    "gardez les yeux fermés jusqu'à votre prochain tour",
    "appelez votre père en faisant semblant d'être ivre",
    "montrez votre dernier message Instagram",
    "montrez votre dernier message WhatsApp",
    "montrez votre dernier message Facebook",
    "montrez votre dernier SMS",
    "faites 5 pompes",
    "faites 5 abdos",
    "lancez un regard langoureux à la personne à côté de vous",
    "montrez la dernière photo de votre galerie",
    "courez sur place pendant une minute",
    "réglez votre réveil sur 5\u202fh du matin pour toute la semaine",
    "faites du yoga dans un lieu public",
    "traversez la pièce en sautant comme une grenouille",
    "touchez-vous le nez avec la langue, filmez-vous et partagez la vidéo",
    "tenez-vous sur une jambe pendant une minute",
    "fermez les yeux et embrassez l'objet que vos amis vous tendent",
    "reniflez les chaussettes de la personne assise à votre droite",
    "bloquez vos 3 derniers abonnés sur les réseaux sociaux",
    "faites un bisou sur l'oreille de la personne de votre choix, si elle est d'accord",
    "laissez vos amis vous chatouiller pendant une minute",
    "appelez une personne de vos contacts qui joue le jeu et convainquez-la de quelque chose d'absurde",
    "défilez comme un mannequin pendant une minute",
    "levez-vous et tournez 10 fois sur vous-même",
    "imitez un singe jusqu'au prochain tour",
};

}  // namespace

// Building a span over a constexpr array is a constant expression, so this object is set up at
// compile time and is ready before the dynamic initialisation of any other file could read it.
// `language_decks` in cards/languages.h binds a reference to it under the code "fr" and makes no
// copy, so the name and type here must stay those declared in cards/deck_tables.h, or the program
// no longer builds.
extern const TruthDareDecks french_decks{question, dare};

}  // namespace dicedare

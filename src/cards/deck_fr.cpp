// French question and dare cards.
#include "cards/deck_tables.h"

namespace dicedare {
namespace {

constexpr std::string_view question[] = {
    "affichez l'historique de votre téléphone",
    "raconte ce que tu ferais si tu étais du sexe opposé",
    "à quoi penses-tu quand tu es aux toilettes ?",
    "parle de ta façon d'embrasser et fais une démonstration",
    "avoue ton plaisir le plus secret",
    "révèle ton secret le mieux gardé",
    "quelle est ton habitude la plus secrète ?",
    "choisis une chanson que tu chantes sous la douche et chante-la",
    "quelle est la chose la plus illégale que tu aies jamais faite ?",
    "épouserais-tu la personne avec qui tu sors en ce moment ?",
    "quelle est ton histoire la plus gênante ?",
    "quelle est ta plus grande peur ?",
    "raconte ce que tu fais quand tu es seul(e) à la maison",
    "parle de la personne que tu aimerais voir nue",
    "qui, parmi les joueurs, aimerais-tu voir nu(e) ?",
    "à qui as-tu raconté ton plus gros mensonge ?",
    "à qui, parmi nous, as-tu déjà menti, et quel était ce mensonge ?",
    "quel est ton plus gros complexe ?",
    "montre l'abonné que tu trouves le plus beau",
    "montre l'abonnée que tu trouves la plus jolie",
    "montre la personne à qui tu aimerais le plus parler sur les réseaux sociaux",
    "raconte un truc dégoûtant sur toi",
    "raconte une histoire drôle qui t'est arrivée",
    "quel est le jour que tu regrettes le plus ?",
    "raconte un jour où tu as pleuré",
    "raconte le jour où tu t'es senti(e) le plus désemparé(e)",
    "as-tu un fétiche ? si oui, raconte",
};

constexpr std::string_view dare[] = {
    "Appelle ton vieil amour",
    "Arrête-toi en pleine rue et observe une minute de silence",
    "Danse seul(e) sans musique",
    "Envoie « je t'aime » à 2 personnes",
    "Appelle tes parents et annonce-leur que tu as quitté l'école ou ton travail",
    "Passe une commande au restaurant le plus proche, puis rappelle pour l'annuler",
    "Donne ton téléphone à quelqu'un et laisse-le fouiller dedans",
    "Publie une photo prise à l'instant sur le compte choisi par tes amis",
    "Publie une confession sur le réseau social choisi par tes amis",
    "Écris un message : tes amis choisissent à qui l'envoyer",
    "Fais un sketch comique d'une minute",
    "Ne dis plus un mot jusqu'à la fin de la partie",
    "Garde les yeux fermés jusqu'à ton prochain tour",
    "Appelle ton père en faisant semblant d'être ivre",
    "Montre ton dernier message Instagram",
    "Montre ton dernier message WhatsApp",
    "Montre ton dernier message Facebook",
    "Montre ton dernier SMS",
    "Fais 5 pompes",
    "Fais 5 abdos",
    "Lance un regard langoureux à la personne à côté de toi",
    "Montre la dernière photo de ta galerie",
    "Cours pendant une minute",
    "Règle ton réveil sur 5 h du matin pour toute la semaine",
    "Fais du yoga dans un lieu public",
    "Traverse la pièce en sautant comme une grenouille",
    "Touche ton nez avec ta langue, filme-toi et partage la vidéo",
    "Grimpe à l'endroit le plus haut de la pièce et restes-y jusqu'à ton prochain tour",
    "Ferme les yeux et embrasse l'objet que tes amis te tendent",
    "Renifle les chaussettes de ton voisin de droite",
    "Bloque tes 3 derniers abonnés sur les réseaux sociaux",
    "Fais un bisou sur l'oreille de la personne de ton choix",
    "Laisse tes amis te chatouiller pendant une minute",
    "Appelle un numéro au hasard et convaincs ton interlocuteur de quelque chose",
    "Défile comme un mannequin pendant une minute",
    "Lève-toi et tourne 10 fois sur toi-même",
    "Imite un singe jusqu'au prochain tour",
};

}  // namespace

extern const TruthDareDecks french_decks{question, dare};

}  // namespace dicedare

"""The game's wordings in French, by their English term. The screens' fixed
labels come from the level generator; the others are the terms the game's code
asks for (numbers filled in for {0} and {1})."""

FRENCH = {
    # Menu, options, levels, pause
    "Boxer Run": "Boxer Run",
    "grab gloves · smash walls · knock out the boss": "gants · murs en miettes · boss K.-O.",
    "Tap to start": "Touchez pour jouer",
    "Options": "Options",
    "Levels": "Niveaux",
    "Music": "Musique",
    "Sound effects": "Effets sonores",
    "Vibration": "Vibration",
    "Language": "Langue",
    "LanguageName": "Français",
    "Back": "Retour",
    "win a level to open the next": "gagnez un niveau pour ouvrir le suivant",
    "after level 5 the levels come back harder": "après le niveau 5, tout revient plus dur",
    "Paused": "Pause",
    "Resume": "Reprendre",
    # The run
    "Go": "Go",
    "Boss": "Boss",
    "Tap!": "Tapez !",
    "Punch!": "Frappez !",
    "Wall broken!": "Mur cassé !",
    "New best!": "Nouveau record !",
    "Level {0} starts": "Le niveau {0} commence",
    # End of a run
    "Knocked out": "K.-O.",
    "Try again": "Réessayer",
    "You win!": "Gagné !",
    "Score": "Score",
    "Next level": "Niveau suivant",
    "Level {0}": "Niveau {0}",
    "Floor {0}": "Étage {0}",
    "Best {0}": "Record {0}",
    "The wall was too strong": "Le mur était trop solide",
    "needed {0}, had {1}": "il fallait {0}, vous aviez {1}",
    "A trap took your last strength": "Un piège a pris votre dernière force",
    "collect coins, dodge traps": "ramassez les pièces, évitez les pièges",
    "The boss held on": "Le boss a tenu bon",
    "boss health left {0}": "vie du boss restante : {0}",
    # The decimal mark of abbreviated numbers ("1.5K", "1,5K").
    ".": ",",
    # Older terms of the tables, kept for content that names them.
    "Play": "Jouer",
    "Level": "Niveau",
    "Level Complete": "Niveau terminé",
    "Level Failed": "Niveau échoué",
    "Retry": "Réessayer",
    "Next": "Suivant",
    "Fight": "Combat",
}

# Where the English wording is not the term itself.
ENGLISH = {"LanguageName": "English"}

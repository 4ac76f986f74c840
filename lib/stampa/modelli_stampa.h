#pragma once
// The save of a print model, as the print models' form makes it: the
// MODELLI record (name and description, in AREA COMUNE 2) and its settings
// file <name>.ini beside it, section [Modello].

#include <QString>

#include <cstdint>

namespace vorn {

class Tabella;

struct Dati_modello_stampa
{
    QString nome, descrizione;
    QString modulo, alternativo; // the templates (.rtm)
    QString copie, stampante;
    int device = 0;  // 0 printer, 1 preview
    int dialogo = 0; // 0 with the print dialog, 1 without
};

enum class Esito_modello_stampa { Salvato, Bloccato, Errore };

// The settings file of a model, read: a missing file or key reads as
// empty, 0.
Dati_modello_stampa Leggi_modello_stampa(const QString &nome);

// Saves m on modelli (opened). record: the loaded model's record, or 0 for
// a name not loaded, which updates the model of that name when there is
// one (locked here: Bloccato when another holds it) or adds it; set to the
// record saved. The name must pass Nome_modello_valido. errore: the text
// to show for Errore.
Esito_modello_stampa Salva_modello_stampa(Tabella &modelli, const Dati_modello_stampa &m, uint32_t &record,
                                          QString &errore);

} // namespace vorn

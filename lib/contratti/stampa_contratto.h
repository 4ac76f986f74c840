#pragma once
// The prints of a vehicle sale contract: the contract itself through the
// print model of its causal (CAUSAMAG MODULO), and the attached forms of
// the "Modelli vari" menu, each from its template in the models area
// ("PER_Contratti Stampe - <name>.RTM" first, else "Contratti Stampe -
// <name>.RTM"). The pipelines are the templates' names: PP_CONTRATT (the
// master), PP_STAMPA (the accessory lines of _ACCMOV), PP_CLIENTI,
// PP_MEZZI, PP_MEZZITEL, and during the contract print PP_ARTICOLI and
// PP_GRUPPI on each line's article and group. Nothing is locked or written;
// the tables are put back on the records they were on.

#include <QString>

#include <cstdint>
#include <vector>

namespace vorn {

class Contratto_vendita;

// The records the prints stand on (0: none).
struct Posizioni_stampa_contratto
{
    uint32_t contratto = 0, cliente = 0, mezzo = 0, telaio = 0;
};

// The print model of a causal (CAUSAMAG MODULO, trimmed); blank when none.
QString Modulo_causale_contratto(Contratto_vendita &c, int causale);

// The contract print. A stored contract (ristampa) asks "Si vuole
// ristampare il Contratto ?" first. Without accessory lines the lines'
// subreport prints one empty line. True when it printed.
bool Stampa_contratto(Contratto_vendita &c, const QString &modulo, const Posizioni_stampa_contratto &p, bool ristampa);

// An item of the "Modelli vari" menu.
struct Modulo_contratto
{
    const char *voce;       // PERMESSO, CONSEGNA, ...
    const char *didascalia; // the menu's caption
    const char *nome;       // the template's name
    bool telaio;            // needs a frame on the contract
};
const std::vector<Modulo_contratto> &Moduli_contratto();

// The template of an attached form in the models area, personal copy
// first; blank when neither exists.
QString Modello_allegato_contratto(const QString &nome);

// Prints an attached form: one that needs the frame refuses without one
// (the reminder of F11). PP_MEZZITEL's Tag is 0 with a frame, 1 without.
// False when nothing printed.
bool Stampa_modulo_contratto(Contratto_vendita &c, const Modulo_contratto &m, const Posizioni_stampa_contratto &p);

// The report designer (modal) on the contract print's template, with the
// contract's pipelines (PP_MEZZITEL on the frame, on no record without
// one); nothing when the model has no template.
void Disegna_stampa_contratto(Contratto_vendita &c, const QString &modulo, const Posizioni_stampa_contratto &p);
// The designer on an attached form's template file (blank: an empty
// layout), PP_MEZZITEL's Tag set as its print sets it.
void Disegna_modulo_contratto(Contratto_vendita &c, const QString &file, const Posizioni_stampa_contratto &p);

} // namespace vorn

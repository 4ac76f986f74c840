#pragma once
// The frame of a vehicle sale contract: whether a frame of the model fits
// the kind of sale, what a typed frame is (the model's, another model's,
// unknown), and the frames of the model a contract may choose. Read only:
// the commitment of a frame is written by the contract's save, under its
// locks, where it is checked again.

#include <QString>

#include <cstdint>
#include <vector>

namespace vorn {

class Tabella;

struct Regole_telaio_contratto
{
    bool vendita_usato = false; // the causal sells a used vehicle
    bool mezzo_usato = false;   // the model is a used one
    QString iva_listino{};      // the list price's code: a frame without its own code takes it
    QString telaio_proprio{};   // the loaded contract's own frame (trimmed, upper case), blank for a new one
};

// The positioned MEZZITEL record against the kind of sale. A used-vehicle
// sale takes a used frame (or any frame of a used model) without VAT; a
// new-vehicle sale a new frame or one with VAT. messaggio: the refusal of a
// used-vehicle sale's frame whose code is blank or unknown.
bool Telaio_adatto_contratto(Tabella &tab_iva, const Tabella &mezzitel, const Regole_telaio_contratto &regole,
                             QString *messaggio = nullptr);

// In stock, committed neither by an order nor by a contract other than this one.
bool Telaio_libero_contratto(const Tabella &mezzitel, const Regole_telaio_contratto &regole);

struct Telaio_digitato
{
    enum Esito {
        Nessuno,     // blank or unknown: not recognised
        Altro_mezzo, // the frame belongs to another model (messaggio names it)
        Da_prendere, // free and fitting: taken without the list
        Proprio,     // the loaded contract's own frame: the list offers it
        Non_ammesso, // exists for the model but cannot be taken (messaggio)
    } esito = Nessuno;
    uint32_t record = 0; // MEZZITEL record of an exact hit
    QString avviso{};    // the frame's VAT code refused (used sale), shown before messaggio
    QString messaggio{};
};
// The frame typed for the model: order 1 first, then order 2 for another
// model's frame. MEZZITEL is left on order 1.
Telaio_digitato Cerca_telaio_contratto(Tabella &mezzitel, Tabella &mezzi, Tabella &tab_iva, const QString &modello,
                                       const QString &telaio, const Regole_telaio_contratto &regole);

struct Riga_telaio_libero
{
    uint32_t record = 0; // PUNTA
    QString telaio, desc, targa, deposito;
    double giacenza = 0, impegnato = 0, impecontr = 0;
};
// The frames of the model a contract may choose, in frame order of the
// model's range (one soft seek, a forward read while the model matches).
// tab_dep: the first record names the deposits ("DESC1".."DESC32").
std::vector<Riga_telaio_libero> Telai_liberi_contratto(Tabella &mezzitel, Tabella &tab_dep, Tabella &tab_iva,
                                                       const QString &modello, const Regole_telaio_contratto &regole);

} // namespace vorn

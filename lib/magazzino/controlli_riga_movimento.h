#pragma once
// The tax and vehicle rules of a movement line: the frame put on a vehicle
// line (stock, commitments, margin scheme, a new frame on a load), the
// special units of goods given as a discount or a gift, and the VAT codes a
// movement may use. The routines show their own messages and ask their
// own questions; the grid writes what they answer into the line.

#include <QString>

#include <cstdint>
#include <functional>

namespace vorn {

class Tabella;
class Movimento_magazzino;

// What the causal and the warehouse settings say of the line.
struct Contesto_riga_movimento
{
    QString tipo;                 // causal kind letter
    QString cli_for;              // C, F or blank
    QString segno;                // GIACENZA of the causal: "+", "-" or other
    bool usato = false;           // used-goods causal
    bool agg_tf = false;          // feeds the accounting hand-over
    QString esecarusa, esescausa; // used-goods VAT codes (load, unload)
    QString iva_sconto_merce;     // VAT code of goods given as a discount ("" = none)
    int mmcc = 0, ssss = 0;       // the movement's partner
    int mmcc_usati = 0, ssss_usati = 0;

    bool carico() const { return tipo == u"C" || tipo == u"M"; }
    bool uscita() const { return tipo == u"S" || tipo == u"V" || tipo == u"J"; }
    bool dettaglio() const { return tipo == u"V" || tipo == u"J"; }
};

// The context of the movement's applied causal and partner, with the
// warehouse settings (ESECARUSA, ESESCAUSA, SCO_MERCE found in TAB_IVA,
// the used-vehicle account).
Contesto_riga_movimento Contesto_movimento(Movimento_magazzino &m);
// The used-goods settings of TAB_MAG (read again on its first record) into
// c: the two margin VAT codes and the used vehicles' account.
void Impostazioni_usato(Contesto_riga_movimento &c, Tabella &tab_mag);

// The unit typed on a line (padded to 2, "IM" becoming blank); false with
// the message when refused. For "SM" iva receives the goods-discount code.
bool Controlla_unita_riga(const Contesto_riga_movimento &c, const QString &tipo_riga, const QString &digitata,
                          QString &unita, QString &iva);

// The VAT codes the movement offers: the list's SQL condition and the test
// of the TAB_IVA record the table stands on.
QString Condizione_iva_movimento(const Contesto_riga_movimento &c);
bool Codice_iva_offerto(const Contesto_riga_movimento &c, const Tabella &tab_iva);
// The refusals (messages, and the question of a margin code other than the
// proposed one) of a VAT code found for a line of that kind; aliquota as
// Aliquota_iva gives it.
bool Controlla_codice_iva_riga(const Contesto_riga_movimento &c, const QString &tipo_riga, const QString &codice,
                               double aliquota);

// A frame for a vehicle line.
struct Riga_telaio
{
    QString veicolo;             // the line's vehicle code
    uint32_t record_veicolo = 0; // RECART in MEZZI
    QString desc, iva;
    double prezzo = 0;
    bool da_ordine = false; // ORDINE >= 1
};

struct Telaio_scelto
{
    uint32_t record = 0; // 0: no frame
    QString telaio, desc, iva;
    double prezzo = 0, preiva = 0;
    int mmcc_merci = 0, ssss_merci = 0; // both 0: the line keeps its account
    bool svuota = false;                // no frame from the list: the line loses its frame
};

struct Parametri_telaio_riga
{
    Tabella &mezzitel, &mezzi, &tab_iva, &tab_mag;
    Riga_telaio riga{};
    QString digitato{};                 // the frame typed on the line
    std::function<uint32_t()> lista{};  // the available frames: the chosen record, 0 for none
    std::function<void(bool)> attesa{}; // true while a new frame is written, false after
};

// The frame check of the grid: the typed frame of the line's vehicle is
// checked (a missing one offered for creation on a load), refused with its
// reason, and then the list of available frames is offered. False when no
// frame was taken.
bool Scegli_telaio_riga(const Contesto_riga_movimento &c, const Parametri_telaio_riga &p, Telaio_scelto &scelto);

// The same for the frame digitato on the current vehicle line of buffer b
// (its code, record, description, VAT code, price, order), the list being
// the frames available as c allows them. The buffer is back on its line.
struct Tabelle_telaio
{
    Tabella &mezzitel, &mezzi, &tab_iva, &tab_dep, &tab_mag;
};
// attesa as in Parametri_telaio_riga.
bool Scegli_telaio_buffer(const Contesto_riga_movimento &c, Tabella &b, const Tabelle_telaio &t,
                          const QString &digitato, Telaio_scelto &scelto, const std::function<void(bool)> &attesa = {});
// The frame taken onto the buffer's current line: its description (when it
// has one), VAT code, one unit, price (and the VAT-inclusive one where the
// line has it), the frame's record and its account when complete.
void Scrivi_telaio_riga(Tabella &b, const Telaio_scelto &scelto);

} // namespace vorn

#pragma once
// A vehicle sale contract while it is loaded: the CONTRATT record (every
// field by name, as the form shows them), the accessory lines in the buffer
// _ACCMOV, the down-payment rows of the cash, the model and frame found,
// and the totals.
//
// Invariants:
//   1. A loaded contract keeps its CONTRATT record locked (one attempt, no
//      wait) until the next contract or the close. A contract another
//      workstation holds loads read-only: it is neither saved nor deleted
//      here, so no save writes into lines another workstation replaced.
//   2. A contract is found by its whole key (number, date, causal): the
//      stored fields must equal the typed ones.
//   3. Contracts stored before the amounts with VAT existed get them at the
//      load (gross of each amount without VAT at its code's rate); the next
//      save stores them.
//   4. The frame is taken into the contract only when it exists for the
//      model and, on an open contract, is in stock and not committed by an
//      order.
//
// Lock order with the invoice that takes a contract: the CONTRATT record
// first, then the tables of the invoice.

#include "lib/contratti/totali_contratto.h"
#include "lib/documenti/documento_base.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace vorn {

class Contratto_vendita final : public Documento_base
{
public:
    Contratto_vendita();
    ~Contratto_vendita();
    Contratto_vendita(const Contratto_vendita &) = delete;
    Contratto_vendita &operator=(const Contratto_vendita &) = delete;

    // Opens the tables (all or nothing) and creates _ACCMOV in the
    // workstation's work area. False: shown.
    bool Apri();
    void Chiudi();
    // A new contract: buffer emptied, the record lock released.
    void Nuovo();

    // Loads the contract of that key; false when no contract has it (the
    // caller keeps its new contract). The warnings of a load (customer,
    // payment, job, model or frame missing) go to Avvisi().
    bool Carica(int numero, const QDate &data, int causale);

    bool Caricato() const { return m_record != 0; }
    uint32_t Record() const { return m_record; }
    bool Sola_lettura() const { return m_sola_lettura; }
    // Invoiced ("F") or cancelled ("A").
    bool Chiuso() const;
    QString Stato() const;
    // "** ANNULLATO **", "** FATTURATO **", "** APERTO **".
    QString Etichetta_stato() const;
    const QStringList &Avvisi() const { return m_avvisi; }

    // The stored fields by name: C fields trimmed (codes upper case), D as
    // QDate, N as double. NOTE3_R holds positions 1 to 39.
    QVariant Valore(const QString &campo) const { return m_valori.value(campo.toUpper()); }
    QString Testo(const QString &campo) const { return Valore(campo).toString(); }
    double Numero(const QString &campo) const { return Valore(campo).toDouble(); }
    const QHash<QString, QVariant> &Valori() const { return m_valori; }
    bool Scheda_officina_generata() const { return m_scheda_officina; }

    // Model and frame found at the load (0: none).
    uint32_t Record_mezzo() const { return m_record_mezzo; }
    uint32_t Record_telaio() const { return m_record_telaio; }
    bool Mezzo_usato() const { return m_mezzo_usato; }
    double Sconto_massimo() const { return m_sconto_massimo; }
    QString Unita_misura_mezzo() const { return m_unita_mezzo; }
    QString Descrizione_telaio() const { return m_desc_telaio; }
    QString Targa_telaio() const { return m_targa_telaio; }
    QString Motore_telaio() const { return m_motore_telaio; }
    uint32_t Record_cliente() const { return m_record_cliente; }

    // Running totals of the accessory lines.
    double Totale_merci_accessori() const { return m_merci; }
    double Totale_spese_accessori() const { return m_spese; }
    double Totale_quantita_accessori() const { return m_quantita; }
    // The running totals again from the live lines of the buffer.
    void Ricalcola_accessori();
    // CONTRACA rows of the loaded contract: slots 0..5 the rows of NUMVER
    // 1..6, slots 6..11 the others (0: empty).
    const std::array<uint32_t, 12> &Record_acconti() const { return m_acconti; }

    // The price parts as stored, for the totals.
    Parti_contratto Parti(const QString &esenzione_cliente = {}) const;
    std::vector<Riga_accessorio_contratto> Righe_accessori();
    Totali_contratto Totali(const QString &esenzione_cliente = {});

    struct Impl;

private:
    void leggiRecord();
    void completaImportiIvati();
    void leggiMezzoETelaio();
    void caricaAccessori(const QString &chiave);
    void caricaAcconti(const QString &chiave);
    void sommaAccessorio(Tabella &buffer);

    std::unique_ptr<Impl> d;
    uint32_t m_record = 0;
    bool m_sola_lettura = false;
    bool m_scheda_officina = false;
    QHash<QString, QVariant> m_valori;
    QStringList m_avvisi;
    uint32_t m_record_mezzo = 0, m_record_telaio = 0, m_record_cliente = 0;
    bool m_mezzo_usato = false;
    double m_sconto_massimo = 0;
    QString m_unita_mezzo, m_desc_telaio, m_targa_telaio, m_motore_telaio;
    double m_merci = 0, m_spese = 0, m_quantita = 0;
    std::array<uint32_t, 12> m_acconti{};
};

// The price parts from values by CONTRATT field name (a form's controls).
Parti_contratto Parti_contratto_da(const QHash<QString, QVariant> &valori, const QString &esenzione_cliente = {});

// The key of CONTRATT, CONTRAAC and CONTRACA order 1.
QString Chiave_contratto(int numero, const QDate &data, int causale);

} // namespace vorn

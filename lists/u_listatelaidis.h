#pragma once
// TFM_LISTATELAIDIS (" Telai Disponibili"): the frames of one vehicle model
// that fit a movement, over the caller's MEZZITEL scoped by the opener. A
// frame is taken only when VerificaTelaio accepts it (stock, commitments,
// the VAT regime of the document); a refusal shows its reason and leaves
// the user on the list.

#include "lists/lista_base.h"

#include "lib/documenti/base/telai.h"

namespace vorn {

struct Parametri_telai_disponibili;

class TFM_LISTATELAIDIS : public Lista_base
{
public:
    explicit TFM_LISTATELAIDIS(QWidget *owner = nullptr);

    void Imposta_parametri(const Parametri_telai_disponibili &p);
    // The frame check run before a frame is taken.
    bool VerificaTelaio(int record);

    Tabella *Tabella_iva = nullptr;
    Tabella *Tabella_depositi = nullptr;
    QString Codice_mezzo;
    static const QString Testo_stato_telai;

protected:
    std::vector<ui::GridColumn> Colonne() const override;
    QVariant Valore_cella(const QString &campo) const override;
    QVariant Valore_risultato(const QString &campo, const SqlRowSet &riga) const override;
    bool Accetta_record() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    Regole_telaio m_regole;
    QString Deposito(int numero) const;
};

extern TFM_LISTATELAIDIS *FM_LISTATELAIDIS;

// The hook behind Apri_lista_telai_disponibili.
int Mostra_lista_telai_disponibili(Tabella &mezzitel, Parametri_telai_disponibili &parametri);

} // namespace vorn

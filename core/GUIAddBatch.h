#ifndef GUIADDBATCH_H
#define GUIADDBATCH_H

class CGUICompositeObject;
class CGUIObject;
class CGUILayouter;

// The layouter runs that the adds of a batch (CGUICompositeObject::CAddBatch) owe
// a composite's children, kept until something would see them missing.
//
// Invariant: runs are owed (m_uiAdds > 0) only inside an open batch, while it is
// not blocked and not settling. Then the children are the m_uiOld ones that were
// there at the first owed add, followed by one child for each owed add; a child
// among the first m_uiOld owes m_uiAdds runs of its layouter, the k-th child
// added since owes m_uiAdds - k (the newest none). Every child that owes a run is
// noted by the composite (CGUIObject::NoteChange), so that a change to it
// settles first; a change to the composite's size, a removal and every reader of
// the children's places settle first too. The composite's layouter that runs at
// an add and every child's layouter are admitted (IsAdmitted).
class CGUIAddBatch
{
public:
    explicit CGUIAddBatch(CGUICompositeObject& kComposite);

    // The scope of a batch; it nests, and the outermost close settles.
    void Open();
    void Close();

    // Whether the add of the composite's newest child may leave the runs it owes
    // the earlier children owed. Inside an open batch a refusal is final: every
    // later add of the batch lays out as always.
    bool Admits(const CGUIObject* pkNewChild);
    // The add of the newest child, which Admits took, owes the earlier children
    // one run each.
    void Owe();
    // Runs what is owed, as often as the adds asked; nothing when nothing is.
    void Settle();
    // Runs what is owed when the child owes runs: it is about to change.
    void SettleFor(const CGUIObject* pkChild);
    // Drops what is owed without running it: the children are going.
    void Forget() { m_uiAdds = 0; }
    // The child's layouter is about to change: what it owes runs under the old
    // one, and from then on every add of the batch lays out as always.
    void ChildLayouterChanging(const CGUIObject* pkChild);

private:
    CGUIAddBatch(const CGUIAddBatch&);
    CGUIAddBatch& operator=(const CGUIAddBatch&);

    // The layouters whose run depends on nothing but the object's parent's size,
    // the object's own geometry and their own settings, so that a run that
    // changed nothing changes nothing when repeated: anchor, align-to-parent and
    // percentage. Classes derived from them may do more. An object without a
    // layouter is admitted too.
    static bool IsAdmitted(CGUILayouter* pkLayouter);
    bool AdmitsEveryChild() const;
    bool Owes(const CGUIObject* pkChild) const;

    CGUICompositeObject& m_kComposite;
    // How deep the batch is nested.
    unsigned int m_uiDepth;
    // The children before the first owed add, and the owed adds since.
    unsigned int m_uiOld;
    unsigned int m_uiAdds;
    bool m_bSettling;
    // A layouter that may follow more than the composite's size was met.
    bool m_bBlocked;
};

#endif

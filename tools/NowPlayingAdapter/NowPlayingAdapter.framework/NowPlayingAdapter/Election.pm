package NowPlayingAdapter::Election;

# Which player the adapter reports: the one that most recently started playing. A paused player
# stays elected until another one plays; when the elected one goes away or stops, the most recent
# of those still playing, else of those paused, takes its place.

use strict;
use warnings;

sub new { return bless { status => {}, started => {}, tick => 0, elected => undef }, shift }

sub update {
    my ($self, $name, $status) = @_;
    my $was = $self->{status}{$name} // '';
    $self->{status}{$name} = $status // '';
    if ($self->{status}{$name} eq 'Playing' && $was ne 'Playing') {
        $self->{started}{$name} = ++$self->{tick};
        $self->{elected} = $name;
    }
    $self->_reelect unless defined $self->{elected} && $self->_showable($self->{elected});
}

sub remove {
    my ($self, $name) = @_;
    delete $self->{status}{$name};
    delete $self->{started}{$name};
    $self->_reelect if defined $self->{elected} && $self->{elected} eq $name;
}

sub elected { return $_[0]{elected} }

sub _showable {
    my ($self, $name) = @_;
    my $status = $self->{status}{$name} // '';
    return $status eq 'Playing' || $status eq 'Paused';
}

sub _reelect {
    my ($self) = @_;
    $self->{elected} = undef;
    for my $wanted ('Playing', 'Paused') {
        my @names = sort { ($self->{started}{$b} // 0) <=> ($self->{started}{$a} // 0) || $a cmp $b }
            grep { $self->{status}{$_} eq $wanted } keys %{ $self->{status} };
        if (@names) {
            $self->{elected} = $names[0];
            return;
        }
    }
}

1;
